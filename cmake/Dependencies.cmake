# Third-party libraries: zlib from Debian's MinGW package, the rest from the
# prefix that scripts/setup builds (PANTELLO_DEPS). Each becomes an imported
# target deps::<name>.
if(NOT PANTELLO_DEPS)
  message(FATAL_ERROR "PANTELLO_DEPS is not set: run scripts/setup, or use scripts/test")
endif()

function(pantello_import name header lib)
  # Plain paths, not cached find results: a new prefix must not keep old paths.
  set(inc "")
  set(found "")
  foreach(root ${PANTELLO_DEPS} /usr/x86_64-w64-mingw32)
    if(NOT found AND EXISTS ${root}/lib/${lib} AND EXISTS ${root}/include/${header})
      set(found ${root}/lib/${lib})
      set(inc ${root}/include)
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "${name} not found in ${PANTELLO_DEPS}: run scripts/setup")
  endif()
  add_library(deps::${name} STATIC IMPORTED GLOBAL)
  set_target_properties(deps::${name} PROPERTIES
    IMPORTED_LOCATION ${found}
    INTERFACE_INCLUDE_DIRECTORIES ${inc})
endfunction()

pantello_import(zlib zlib.h libz.a)
pantello_import(jpeg jpeglib.h libjpeg.a)
pantello_import(png png.h libpng16.a)
pantello_import(tiff tiffio.h libtiff.a)
# libdeflate packs and reads the pictures of project files (imaging/CPictureStream).
pantello_import(libdeflate libdeflate.h libdeflate.a)
set_property(TARGET deps::png APPEND PROPERTY INTERFACE_LINK_LIBRARIES deps::zlib)
set_property(TARGET deps::tiff APPEND PROPERTY INTERFACE_LINK_LIBRARIES deps::jpeg deps::zlib)
# potrace's tracing library, for the tracing plug-in (platform/plugins).
pantello_import(potrace potracelib.h libpotrace.a)

# NanoSVG is a single header; the one translation unit that defines
# NANOSVG_IMPLEMENTATION compiles its parser.
add_library(deps::nanosvg INTERFACE IMPORTED GLOBAL)
set_target_properties(deps::nanosvg PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${PANTELLO_DEPS}/include)
if(NOT EXISTS ${PANTELLO_DEPS}/include/nanosvg.h)
  message(FATAL_ERROR "nanosvg.h not found in ${PANTELLO_DEPS}: run scripts/setup")
endif()

# Google Benchmark, for benchmarks/ only.
pantello_import(benchmark benchmark/benchmark.h libbenchmark.a)
set_property(TARGET deps::benchmark APPEND PROPERTY INTERFACE_LINK_LIBRARIES shlwapi)
set_property(TARGET deps::benchmark APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS BENCHMARK_STATIC_DEFINE)
