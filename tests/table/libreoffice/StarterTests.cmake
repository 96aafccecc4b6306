add_subdirectory(plugins)
add_executable(launcher_tests
    CalcPluginLocationTest.cpp ForeignPluginTest.cpp LauncherTest.cpp TableTestMain.cpp)
target_link_libraries(launcher_tests PRIVATE yield_table dialog_watcher GTest::gtest)
target_compile_definitions(launcher_tests PRIVATE
    KVARNEL_FOREIGN_PLUGIN_VERSION="$<TARGET_FILE:foreign_plugin_version>"
    KVARNEL_FOREIGN_PLUGIN_SIZE="$<TARGET_FILE:foreign_plugin_size>"
    KVARNEL_FOREIGN_PLUGIN_NO_ENTRY="$<TARGET_FILE:foreign_plugin_no_entry>")
add_dependencies(launcher_tests foreign_plugin_version foreign_plugin_size foreign_plugin_no_entry)
gtest_discover_tests(launcher_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60 LABELS launcher)
