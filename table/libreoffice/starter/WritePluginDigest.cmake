# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUTPUT, a C++ source that defines kvarnel::kCalcPluginDigest as the
# SHA-256 of PLUGIN.
file(SHA256 ${PLUGIN} digest)
file(WRITE ${OUTPUT} "namespace kvarnel {\nextern const char kCalcPluginDigest[] = \"${digest}\";\n}\n")
