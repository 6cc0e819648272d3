# Tests of the window layer of the class library.
target_sources(test_classlib PRIVATE
  MessageMapTest.cpp
  WindowTest.cpp
  DialogTest.cpp
  CCheckListBoxTest.cpp
  DCTest.cpp
  MenuTest.cpp
  InterfaceMapTest.cpp
  DispatchMapTest.cpp
  CToolBarTest.cpp
  CMiniDockFrameWndTest.cpp
  WindowTest.rc
  ToolBarTest.rc
)
