#include "testing/NetworkShare.h"

#include <algorithm>
#include <array>

#include "storage/FileSystem.h"

namespace oplix {
namespace {

// The magic numbers of linux/magic.h and the CIFS client, kept here so that the build does
// not depend on kernel headers.
constexpr std::array<std::uint32_t, 5> kNetworkFileSystemTypes = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x65735546,  // FUSE
};

}  // namespace

bool HasNetworkPathPrefix(std::string_view path) {
    return path.starts_with("\\\\") || path.starts_with("//");
}

bool IsNetworkFileSystemType(std::uint32_t statfsType) {
    return std::find(kNetworkFileSystemTypes.begin(), kNetworkFileSystemTypes.end(), statfsType) !=
           kNetworkFileSystemTypes.end();
}

bool LiesOnNetworkShare(const std::string& path) {
    if (HasNetworkPathPrefix(path)) {
        return true;
    }
    const Result<std::uint32_t> type = PosixFileSystem().FileSystemType(path);
    return type && IsNetworkFileSystemType(*type);
}

}  // namespace oplix
