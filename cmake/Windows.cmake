# Dormora.exe and its window tests, cross-built with MinGW-w64 and run under Wine.
enable_language(RC)
# A resource file that fails to compile must fail the build: the manifest carries styles and DPI awareness.
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} --codepage=65001")
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
add_link_options(-static -static-libgcc -static-libstdc++ -municode)
# Address space layout randomisation and no execution of data, said here instead of left to the linker's
# defaults; the x64 exe takes the whole 64-bit address space for it. scripts/check-imports checks the header.
add_link_options(-Wl,--dynamicbase,--nxcompat)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    add_link_options(-Wl,--high-entropy-va)
endif()
# No time stamp in the PE header nor in the archives: the same commit builds the same bytes.
add_link_options(-Wl,--no-insert-timestamp)
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcD <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qD <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "<CMAKE_RANLIB> -D <TARGET>")
# Only what the program uses of the statically linked libraries ends up in it.
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)
# On x86 the linker keeps the DWARF unwind tables whole, and with them every function of each object it links at
# all: the x86 exe carries much code it never calls. Released code is built at -O2 instead of CMake's -O3, whose
# unrolling and vectorising only make a window program bigger, and the window layer, which waits on the user and
# on Wine, at -Os. The README gives both exes' sizes.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
configure_file(${CMAKE_SOURCE_DIR}/about/Contact.h.in ${CMAKE_BINARY_DIR}/generated/about/Contact.h)
configure_file(${CMAKE_SOURCE_DIR}/app/Version.h.in ${CMAKE_BINARY_DIR}/generated/app/Version.h)
# The manifest names the version too; app/Dormora.rc finds it in the generated folder.
configure_file(${CMAKE_SOURCE_DIR}/app/Dormora.manifest.in ${CMAKE_BINARY_DIR}/generated/Dormora.manifest @ONLY)

# The window layer, ui/ and the system helpers below it, sees ui/ alone: an include of anything above it
# (app/, task/, ...) does not build.
add_library(dormora_ui STATIC
    ui/Accessible.cpp
    ui/Application.cpp
    ui/Control.cpp
    ui/Controls.cpp
    ui/Dpi.cpp
    ui/FileDialog.cpp
    ui/Form.cpp
    ui/Layout.cpp
    ui/Led.cpp
    ui/PopupMenu.cpp
    ui/SpinEdit.cpp
    ui/Timer.cpp
    ui/WindowClass.cpp
    ui/WindowSystem.cpp
    ui/system/SystemCalls.cpp
    ui/system/SystemLibrary.cpp
    ui/system/Text.cpp
)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/ui-only)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/ui ${CMAKE_BINARY_DIR}/ui-only/ui SYMBOLIC)
set_property(TARGET dormora_ui PROPERTY INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/ui-only)
target_compile_options(dormora_ui PRIVATE $<$<CONFIG:Release>:-Os>)
target_link_libraries(dormora_ui PUBLIC comctl32 uxtheme advapi32 gdi32 user32)

# The program's windows and what they do, on the window layer and the logic.
add_library(dormora_app STATIC
    about/About.cpp
    about/Banner.cpp
    about/Tutorial.cpp
    app/LocalClock.cpp
    app/Main.cpp
    app/TrayIcon.cpp
    password/CheckPW.cpp
    password/ProfileWin32.cpp
    password/SetPass.cpp
    task/Prompt.cpp
    task/SystemActionsWin32.cpp
)
target_include_directories(dormora_app PUBLIC ${CMAKE_BINARY_DIR}/generated)
target_compile_options(dormora_app PRIVATE $<$<CONFIG:Release>:-Os>)
target_link_libraries(dormora_app PUBLIC dormora_ui dormora_logic)

# The tutorial page with the pictures of docs/ inline, as the program carries it (app/Dormora.rc).
file(GLOB DOC_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.png)
set(TUTORIAL_PAGE ${CMAKE_BINARY_DIR}/generated/tutorial-page.html)
add_custom_command(OUTPUT ${TUTORIAL_PAGE}
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/tutorial-page ${CMAKE_SOURCE_DIR}/about/tutorial.html ${TUTORIAL_PAGE}
    DEPENDS ${CMAKE_SOURCE_DIR}/about/tutorial.html ${CMAKE_SOURCE_DIR}/scripts/tutorial-page ${DOC_PICTURES}
    VERBATIM)
add_custom_target(tutorial_page DEPENDS ${TUTORIAL_PAGE})
# windres reports no dependencies: the files the script names are listed here, or an edit of one goes unseen.
set_source_files_properties(app/Dormora.rc PROPERTIES OBJECT_DEPENDS
    "${TUTORIAL_PAGE};${CMAKE_SOURCE_DIR}/app/Dormora.ico;${CMAKE_BINARY_DIR}/generated/Dormora.manifest;${CMAKE_SOURCE_DIR}/about/banner.html")

add_executable(Dormora WIN32 app/Dormora.cpp app/Dormora.rc)
add_dependencies(Dormora tutorial_page)
target_link_libraries(Dormora PRIVATE dormora_app)
target_link_options(Dormora PRIVATE -s)

file(GLOB WIN_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win/*.cpp)
add_executable(dormora_wintests ${WIN_TESTS} app/Dormora.rc)
# version.dll reads Dormora.exe's version resource back; the program itself never needs it.
# oleacc and oleaut32 ask the windows as a screen reader does.
# windowscodecs reads and writes the pictures the windows are held to, in the source tree (tests/win/Pictures.h).
target_link_libraries(dormora_wintests PRIVATE dormora_app GTest::gtest crypt32 version oleacc oleaut32
                      windowscodecs ole32)
target_compile_definitions(dormora_wintests PRIVATE DORMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(dormora_wintests Dormora tutorial_page)
# Each test's time limit leaves room for the x86 exe, which runs under qemu where the kernel runs no 32-bit
# program (about 1.6 times longer): a window test that hangs fails at its limit.
add_test(NAME windows COMMAND dormora_wintests --gtest_filter=-PlantedDllTest.*:PictureTest.*)
set_tests_properties(windows PROPERTIES TIMEOUT 480)
# What a user sees, held to the pictures in tests/win/pictures/ (scripts/renew-pictures renews them).
add_test(NAME pictures COMMAND dormora_wintests --gtest_filter=PictureTest.*)
# Under another Wine than the references' the pictures are not compared: ctest says so, as a skipped test.
set_tests_properties(pictures PROPERTIES TIMEOUT 120 SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
# A planted atl.dll beside the test program, and Wine told to prefer DLLs on disk as Windows does: a process for
# each protection alone, and one proving that a load by bare name would take the plant.
add_library(planted_atl SHARED tests/win/planted/atl.cpp)
set_target_properties(planted_atl PROPERTIES PREFIX "" OUTPUT_NAME atl)
add_dependencies(dormora_wintests planted_atl)
foreach(check ProgramsOwnLoadsTakeTheSystemsCopy ProgramsOwnLoadsTakeTheSystemsCopyOnWindows7
              ProcessDefaultKeepsLoadsByNameInTheSystemFolder BareNameWouldTakeThePlantedCopy)
    add_test(NAME planted_dll_${check} COMMAND dormora_wintests --gtest_filter=PlantedDllTest.${check})
    set_tests_properties(planted_dll_${check} PROPERTIES ENVIRONMENT "DORMORA_DLL_OVERRIDES=atl=n,b" TIMEOUT 60)
endforeach()
add_subdirectory(tests/e2e)
add_subdirectory(bench)
