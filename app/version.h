#pragma once

namespace moonhop {

/// The build's version: the project version, plus how far the commit is from its release tag
/// where the build came from a git checkout (e.g. "0.2.0+3.g1a2b3c4").
const char* BuildVersion();

}  // namespace moonhop
