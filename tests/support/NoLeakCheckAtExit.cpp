// Linked into the test programs that open a window. The graphics and sound
// libraries keep a few allocations past their own unloading at exit, where
// the leak checker can no longer tell whose they are; so these programs run
// without the check at exit and look for leaks themselves while those
// libraries are loaded (PlatformTest::ExpectNoLeaks).
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_options() { return "leak_check_at_exit=0"; }
#endif
