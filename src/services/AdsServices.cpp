/*
 * Puts two ads interfaces behind the calls the game makes, checking that an ad is ready before
 * showing it. AdsManager asks for placements by name, while GoogleMobileAdsScript requests its ads
 * ahead and shows them later.
 */
#include "services/AdsServices.h"

#include "platform/Logger.h"

namespace Services {

namespace {
const char* VIDEO = "video";
const char* REWARDED_VIDEO = "rewardedVideo";

// Returns a reference to one of its arguments. The callers pass a literal as fallback, which
// becomes a temporary string, so the result is valid only within the same full expression and must
// not be stored.
const std::string& Or(const std::string& value, const std::string& fallback) {
    return value.empty() ? fallback : value;
}
} // namespace

void AdsManager::ShowInterstitial() {
    if (ads.IsReady(VIDEO)) {
        ads.Show(VIDEO, {});
    }
}

bool AdsManager::CheckShowVideo() const {
    const bool ready = ads.IsReady(REWARDED_VIDEO);
    if (!ready) {
        Platform::LogDebug("ads: no rewarded video ready");
    }
    return ready;
}

void AdsManager::ShowRewardVideo() {
    if (ads.IsReady(REWARDED_VIDEO)) {
        ads.Show(REWARDED_VIDEO, [](bool) {});
    }
}

// The banner is requested before its visibility is set, because VisbileBanner does nothing while
// there is no banner. The ad unit strings are still empty here, so these first requests use the
// fallback identifiers; units assigned later count from the next request on.
GoogleMobileAdsScript::GoogleMobileAdsScript(IAdsNetwork& network, bool showBanner) : network(network) {
    if (!network.HasBanner()) {
        RequestBanner();
    }
    VisbileBanner(showBanner);
    RequestRewardBasedVideo();
    RequestInterstitial();
}

void GoogleMobileAdsScript::ShowInterstitial() {
    if (network.IsInterstitialLoaded()) {
        network.ShowInterstitial();
        // Asks for the next one at once, so that it can load before the following call.
        RequestInterstitial();
    } else {
        Platform::LogDebug("Interstitial is not ready yet");
    }
}

void GoogleMobileAdsScript::VisbileBanner(bool visible) {
    if (network.HasBanner()) {
        network.ShowBanner(visible);
    }
}

void GoogleMobileAdsScript::RequestBanner() {
    network.RequestBanner(Or(bannerAdUnit, BANNER_ID));
    // No connectivity probe: the desktop asks no network, and no banner ever loads to need the room.
    isSpaceUI = false;
}

void GoogleMobileAdsScript::RequestInterstitial() {
    network.RequestInterstitial(Or(interstitialAdUnit, INTERSTITIAL_ID));
}

void GoogleMobileAdsScript::RequestRewardBasedVideo() {
    network.RequestRewardedVideo(Or(rewardAdUnit, REWARD_ID));
}

void GoogleMobileAdsScript::ShowRewardBasedVideo() {
    if (network.IsRewardedVideoLoaded()) {
        network.ShowRewardedVideo();
    }
}

} // namespace Services
