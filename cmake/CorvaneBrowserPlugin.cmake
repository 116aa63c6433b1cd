# corvane_hosts_browser_plugin(TARGET)
# For a program that loads the browser plugin (src/ui/browser): the plugin's view derives
# from CMfcieView, which lives in the program (static corvane_ui), so the program exports
# that class's symbols for the plugin to bind to. The program and the plugin then share
# one class and one meta-object, and qobject_cast and the class's signals work across
# them. Only these symbols are exported, not the whole program. The plugin is built with
# the program, so a plain build of the program can show pages.
function(corvane_hosts_browser_plugin target)
    target_link_options(${target} PRIVATE
        "LINKER:--export-dynamic-symbol=*7corvane2ui10CMfcieView*")
    add_dependencies(${target} corvane_browser)
endfunction()
