#pragma once

// The page's side of the test hook, in the web front end's script library.
extern "C" void qw_expose_probe();
