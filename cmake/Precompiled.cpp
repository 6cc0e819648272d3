// The unit that owns the shared precompiled headers (cmake/Pantello.cmake).
