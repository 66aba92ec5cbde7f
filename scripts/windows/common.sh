# Shared by the Windows scripts: where the cross-built libraries live and the toolchain.
# The cache sits outside every checkout, so that clones and CI runs on one machine share it.
KLW_WINDOWS_CACHE="${KLW_WINDOWS_CACHE:-/var/cache/klw-windows}"
KLW_WINDOWS_PREFIX="$KLW_WINDOWS_CACHE/prefix"
KLW_WINDOWS_TOOLCHAIN="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../cmake" && pwd)/mingw-w64-posix.cmake"
KLW_WINDOWS_TRIPLE=x86_64-w64-mingw32
export KLW_WINDOWS_CACHE KLW_WINDOWS_PREFIX KLW_WINDOWS_TOOLCHAIN
