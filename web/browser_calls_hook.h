#pragma once

// The page's side of the test hook, in the web front end's script library.
extern "C" void qw_expose_probe();
// window.quartetAutomation, over quartet_web_automation and its replies.
extern "C" void qw_expose_automation();
