#pragma once
// The two ads services behind their interfaces. The desktop build links the "no ad" forms: every caller
// (the HUD's counters, the result windows' ad buttons, the banner space) runs its path and never sees an
// ad, and nothing is requested from any network.

#include <functional>
#include <string>

namespace Services {

// A video ads service with named placements ("video", "rewardedVideo").
class IVideoAdsService {
public:
    virtual ~IVideoAdsService() = default;
    virtual bool IsReady(const std::string& placement) const = 0;
    // The callback gets whether the video was watched to its end.
    virtual void Show(const std::string& placement, std::function<void(bool)> onResult) = 0;
};

// A mobile ads network: one banner, one interstitial, one rewarded video.
class IAdsNetwork {
public:
    virtual ~IAdsNetwork() = default;
    virtual void RequestBanner(const std::string& adUnit) = 0;
    virtual bool HasBanner() const = 0;
    virtual void ShowBanner(bool visible) = 0;
    virtual void RequestInterstitial(const std::string& adUnit) = 0;
    virtual bool IsInterstitialLoaded() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual void RequestRewardedVideo(const std::string& adUnit) = 0;
    virtual bool IsRewardedVideoLoaded() const = 0;
    virtual void ShowRewardedVideo() = 0;
};

// Desktop: no placement is ever ready.
class NoVideoAds : public IVideoAdsService {
public:
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string&, std::function<void(bool)>) override {}
};

// Desktop: requests are noted and nothing ever loads; the banner exists but takes no room.
class NoAdsNetwork : public IAdsNetwork {
public:
    void RequestBanner(const std::string&) override { banner = true; }
    bool HasBanner() const override { return banner; }
    void ShowBanner(bool visible) override { bannerVisible = visible; }
    void RequestInterstitial(const std::string&) override {}
    bool IsInterstitialLoaded() const override { return false; }
    void ShowInterstitial() override {}
    void RequestRewardedVideo(const std::string&) override {}
    bool IsRewardedVideoLoaded() const override { return false; }
    void ShowRewardedVideo() override {}

    bool BannerVisible() const { return bannerVisible; }

private:
    bool banner = false;
    bool bannerVisible = false;
};

// The video ads service as the game calls it.
class AdsManager {
public:
    explicit AdsManager(IVideoAdsService& ads) : ads(ads) {}
    void ShowInterstitial();
    bool CheckShowVideo() const;
    // Shows the rewarded video when ready; the game grants nothing for it.
    void ShowRewardVideo();
    void CheckRewardedAds() {}

private:
    IVideoAdsService& ads;
};

// The ads network as the game calls it.
class GoogleMobileAdsScript {
public:
    static constexpr const char* BANNER_ID = "banner";
    static constexpr const char* INTERSTITIAL_ID = "interstitial";
    static constexpr const char* REWARD_ID = "rewarded";

    // Starts the network: the banner (shown or hidden by showBanner), the interstitial and the rewarded
    // video are requested.
    GoogleMobileAdsScript(IAdsNetwork& network, bool showBanner);
    void ShowInterstitial();
    void VisbileBanner(bool visible);
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    bool CheckRewardBasedVideo() const { return network.IsRewardedVideoLoaded(); }
    void ShowRewardBasedVideo();
    // Whether the banner takes room at the bottom; the desktop network never loads one, so never.
    bool IsSpaceUI() const { return isSpaceUI; }

    std::string bannerAdUnit;
    std::string interstitialAdUnit;
    std::string rewardAdUnit;

private:
    IAdsNetwork& network;
    bool isSpaceUI = false;
};

} // namespace Services
