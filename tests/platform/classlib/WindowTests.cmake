# Tests of the window layer of the class library.
