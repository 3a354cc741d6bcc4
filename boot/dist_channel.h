// The distribution channels; this edition ships on channel 10.
#pragma once

namespace Skarnel {

class DistChannel {
public:
    enum class Channel {
        None = 0,
        CHANNEL_IOS_NATIONAL = 1,
        CHANNEL_GOOGLEPLAY = 7,
        CHANNEL_IOS_INTERNATIONAL = 8,
        CHANNEL_QUILLON = 10,
        CHANNEL_QUILLON_FXR = 14,
        CHANNEL_QUILLON_IOS = 15,
        CHANNEL_QUILLON_TT = 16,
        CHANNEL_HARMONYOS = 18,
    };

    static constexpr Channel GetChannel() { return Channel::CHANNEL_QUILLON; }
    static constexpr int Get() { return static_cast<int>(GetChannel()); }
};

}  // namespace Skarnel
