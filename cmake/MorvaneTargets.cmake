# Every target the project makes (imported ones are not among them), in every
# folder: the passes run at the end of the top CMakeLists.txt walk these.
function(morvane_project_targets out)
  _morvane_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(_morvane_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    _morvane_targets_below(${folder} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
