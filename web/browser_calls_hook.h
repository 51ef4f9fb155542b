#pragma once

// The page's side of the test hook, in test_hook.js beside this file.
extern "C" void qw_expose_probe();
// window.quartetAutomation, over quartet_web_automation and its replies.
extern "C" void qw_expose_automation();
