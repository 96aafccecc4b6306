# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the desktop entry at install time, so that its command names the
# launcher under the prefix actually installed to (cmake --install --prefix).
# Set by the caller: source, binary_dir, launcher_dir (below the prefix).
set(launcher "${CMAKE_INSTALL_PREFIX}/${launcher_dir}/kvarnel-start")
# A quoted argument of Exec escapes \ " ` $ with a backslash, and the value
# as a whole escapes each backslash again; a % is written twice.
string(REPLACE "\\" "\\\\" quoted "${launcher}")
string(REGEX REPLACE "([\"`$])" "\\\\\\1" quoted "${quoted}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(EXEC "\"${quoted}\"")
configure_file("${source}" "${binary_dir}/org.kvarnel.Kvarnel.desktop" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications"
    TYPE FILE FILES "${binary_dir}/org.kvarnel.Kvarnel.desktop")
