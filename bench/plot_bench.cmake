# The plot benchmark paints with Qt: it needs the windows' library.
if(TARGET orvane_ui)
  target_link_libraries(plot_bench PRIVATE orvane_ui)
else()
  set_target_properties(plot_bench PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()
