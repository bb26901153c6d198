# Every target of ours is built with the same warning set.
function(vintara_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
