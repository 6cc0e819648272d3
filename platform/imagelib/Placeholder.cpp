namespace imagelib_placeholder { int unused = 0; }
