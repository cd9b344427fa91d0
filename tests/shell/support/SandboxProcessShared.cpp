// The shell's tests start the local content service with the same launcher as its own tests.
#include "sandbox/SandboxProcess.cpp"
