// Why the content update failed; both reasons show the same dialog.
#pragma once

namespace Skarnel {

enum class HotUpdateFailedReason : int { DownloadDepFailed = 0, ContentVerCompareNoPass = 1 };

}  // namespace Skarnel
