# Qt's headers are most of what each of our files compiles, so they are
# compiled once per build tree and every target reuses them. GCC takes a
# precompiled header only where every macro it was built with is defined alike:
# the widget set is built with what linking Qt Widgets defines, the core set
# with what linking Qt Core defines, and a target takes the widget set only when
# it links widgets, so a library without them never sees them by accident.
option(ZARVO_PCH "Precompile Qt's headers once per build tree" ON)
# Each layer's files compiled a few at a time: they parse much the same headers,
# and the test command compiles every layer twice. A file that leans on an
# include of its neighbour in the batch is caught by the tidy tree, built without.
option(ZARVO_UNITY "Compile each layer's files in batches" ON)

set(ZARVO_PCH_CORE
    <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap>
    <QObject> <QPointer> <QRegularExpression> <QScopeGuard> <QSet> <QString> <QStringList>
    <QTemporaryDir> <QTimer> <QUrl> <QVariant>)
set(ZARVO_PCH_WIDGETS
    ${ZARVO_PCH_CORE}
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout>
    <QHeaderView> <QLabel> <QLineEdit> <QMenu> <QMenuBar> <QPainter> <QPushButton> <QRadioButton>
    <QSpinBox> <QStackedWidget> <QTabWidget> <QTableView> <QToolButton> <QVBoxLayout> <QWidget>)

# The tests' set adds Qt Test and Qt SQL, which most of them parse besides; Qt
# Test's headers differ with Qt Network, which most tests link.
set(ZARVO_PCH_TESTS
    ${ZARVO_PCH_WIDGETS}
    <QSignalSpy> <QSqlDatabase> <QSqlError> <QSqlQuery> <QSqlRecord> <QTest>)

# Targets that hold a precompiled set for the others to reuse; after the name,
# what the holder links, then HEADERS and the headers.
function(zarvo_pch_holder name)
    cmake_parse_arguments(H "" "" "LINKS;HEADERS" ${ARGN})
    set(source "${CMAKE_BINARY_DIR}/zarvo_pch/${name}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "// Holds the precompiled Qt headers.\n")
    add_library(${name} STATIC "${source}")
    zarvo_target(${name})
    target_link_libraries(${name} PRIVATE ${H_LINKS})
    target_precompile_headers(${name} PRIVATE ${H_HEADERS})
endfunction()

# Whether a target links a given Qt target, directly or through what it links.
function(zarvo_links target wanted out)
    set(found FALSE)
    set(seen "")
    set(queue ${target})
    while(queue AND NOT found)
        list(POP_FRONT queue current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(imported ${current} IMPORTED)
        get_target_property(type ${current} TYPE)
        if(imported OR type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
        else()
            get_target_property(links ${current} LINK_LIBRARIES)
        endif()
        foreach(link IN LISTS links)
            if(link STREQUAL wanted)
                set(found TRUE)
            endif()
            list(APPEND queue ${link})
        endforeach()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Called at the end of the configuration, when every target has its links.
function(zarvo_reuse_pch target)
    zarvo_links(${target} Qt6::Widgets widgets)
    zarvo_links(${target} Qt6::Core core)
    zarvo_links(${target} Qt6::Sql sql)
    zarvo_links(${target} Qt6::Network network)
    zarvo_links(${target} zarvo_testlib testlib)
    if(widgets AND sql AND network AND testlib AND TARGET zarvo_pch_tests)
        target_precompile_headers(${target} REUSE_FROM zarvo_pch_tests)
    elseif(widgets)
        target_precompile_headers(${target} REUSE_FROM zarvo_pch_widgets)
    elseif(core)
        target_precompile_headers(${target} REUSE_FROM zarvo_pch_core)
    endif()
endfunction()

if(ZARVO_PCH AND NOT ZARVO_FUZZ)
    zarvo_pch_holder(zarvo_pch_core LINKS Qt6::Core HEADERS ${ZARVO_PCH_CORE})
    zarvo_pch_holder(zarvo_pch_widgets LINKS Qt6::Widgets HEADERS ${ZARVO_PCH_WIDGETS})
endif()

# lld links our test programs, each with the debug information of every
# library below it, several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ZARVO_HAS_LLD)
if(ZARVO_HAS_LLD)
    add_link_options(-fuse-ld=lld)
endif()
