/*
 * Gathers the request body from the application, version, channel, settings and player sources at
 * the moment of the call; opType is not set and keeps its default, while os and channelID replace
 * theirs.
 */
#include "boot/app_info_post_data.h"

#include "boot/dist_channel.h"
#include "boot/preload_const.h"
#include "boot/preload_user_attribute.h"
#include "boot/version_data.h"
#include "platform/application.h"

namespace Skarnel {

AppInfoPostData AppInfoPostData::Create() {
    AppInfoPostData data;
    data.clientVersion = kx::Application::version();
    data.contentVersion = VersionData::ContentVersion();
    data.os = PreloadConst::GetOS();
    data.channelID = DistChannel::Get();
    data.bundleID = kx::Application::identifier();
    data.gameID = PreloadConst::PLEXO_ID();
    data.playerID = PreloadUserAttribute::GetPlayerId();
    data.timestamp = PreloadConst::GetUtcTimestampForHttpRequest();
    return data;
}

}  // namespace Skarnel
