// A test Extras plug-in with an empty name and no filter entry points.
extern "C" {

__declspec(dllexport) const char* GetNameA()
{
    return "";
}

} // extern "C"
