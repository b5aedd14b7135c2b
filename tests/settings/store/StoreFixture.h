#pragma once

#include "platform/DataFolder.h"
#include "platform/KeyValueStore.h"
#include "settings/records/GameSettings.h"
#include "settings/records/StatsSettings.h"
#include "settings/store/GameProgress.h"
#include "settings/store/PlayerPrefAPI.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>

// One run of the program over a storage folder: the stored settings, the data folder and the records.
struct ProgramRun {
    ProgramRun(const std::filesystem::path& root, std::string deviceId, Platform::LocalDate today)
        : store(root / "settings.json"), data(root / "data"), prefs(store, settings, stats),
          progress(prefs, data, std::move(deviceId), today) {}

    void StartUp() {
        progress.InitPlayerPref();
        progress.InitNamePref();
        progress.InitCalendarPref();
    }

    Platform::KeyValueStore store;
    Platform::DataFolder data;
    GameSettings settings;
    StatsSettings stats;
    PlayerPrefAPI prefs;
    GameProgress progress;
};

// A fresh storage folder per test, removed afterwards.
class StoreTest : public ::testing::Test {
protected:
    static constexpr const char* DEVICE_ID = "3f2a9c4e-71b0-4d2e-9a55-0c8e1f6b2d47";
    static constexpr Platform::LocalDate TODAY{2026, 3, 15};

    void SetUp() override {
        std::random_device seed;
        root = std::filesystem::temp_directory_path() /
               ("quillmoor-settings-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(root / "data");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::unique_ptr<ProgramRun> Run(std::string deviceId = DEVICE_ID, Platform::LocalDate today = TODAY) {
        return std::make_unique<ProgramRun>(root, std::move(deviceId), today);
    }
    // The stored settings as the next run of the program finds them on disk.
    Platform::KeyValueStore StoredOnDisk() const { return Platform::KeyValueStore(root / "settings.json"); }

    std::filesystem::path root;
};
