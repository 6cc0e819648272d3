# Tests of the application framework of the class library.
target_sources(test_classlib PRIVATE
  AppCommandLineTest.cpp
  AppFrameworkTest.cpp
  MDIFrameTest.cpp
  AppProfileTest.cpp
  CProfileFileTest.cpp
  CommonDialogTest.cpp
  OleDataTest.cpp
  SyncObjectTest.cpp
  COleExceptionTest.cpp
  COleDateTimeTest.cpp
  COleVariantTest.cpp
  CProcessLocalTest.cpp
  AppTest.rc
)
