# The window's attachment test runs the real checking tool laid out in its workspace.
if(TARGET tst_fpic_adjunto AND TARGET pdfcheck_jar)
  add_dependencies(tst_fpic_adjunto pdfcheck_jar)
endif()
