# The tracer's redraw is measured with its painting when the desktop's libraries are built.
if(TARGET orvane_ui)
  target_link_libraries(graph_bench PRIVATE orvane_ui)
  target_compile_definitions(graph_bench PRIVATE ORVANE_BENCH_QT=1)
endif()
