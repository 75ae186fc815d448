#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/content/asset.hpp"
#include "framework/content/content_load_error.hpp"

namespace framework {

/// Loads assets by name from a folder of the bundle, each once: Texture2D and SpriteFont (name.png),
/// SoundEffect (name.wav) and Song (name.ogg). Destroying the manager leaves assets that are still shared
/// usable.
class ContentManager {
public:
    /// The root is relative to the bundle.
    explicit ContentManager(std::string rootDirectory = "content")
        : rootDirectory_(std::move(rootDirectory)) {}
    ContentManager(const ContentManager&) = delete;
    ContentManager& operator=(const ContentManager&) = delete;
    virtual ~ContentManager() = default;

    const std::string& GetRootDirectory() const { return rootDirectory_; }

    /// Never null: throws ContentLoadError, also when the name is already loaded as another type.
    template <typename T>
    std::shared_ptr<T> Load(std::string_view name) {
        const Reader read = [](const std::filesystem::path& file) -> std::shared_ptr<Asset> {
            return T::FromFile(file);
        };
        auto asset = std::dynamic_pointer_cast<T>(LoadAsset(name, T::kFileSuffix, read));
        if (!asset) throw ContentLoadError(name, "is already loaded as another kind of asset");
        return asset;
    }

    bool IsLoaded(std::string_view name) const { return assets_.contains(name); }
    std::size_t GetLoadedAssetCount() const { return assets_.size(); }

    /// Disposes one asset and forgets it; false when it was not loaded.
    bool UnloadAsset(std::string_view name);
    /// Disposes and forgets every asset.
    virtual void Unload();

protected:
    /// The bundle path of an asset's file (its name and suffix): by default, under the root directory.
    virtual std::string Locate(const std::string& fileName) const;
    /// Told of every asset that a read made, before it is entered under its name.
    virtual void OnAssetRead(const std::shared_ptr<Asset>& /*asset*/) {}
    virtual void OnLoaded(std::string_view /*name*/) {}
    virtual void OnUnloaded(std::string_view /*name*/) {}
    /// Forgets every loaded asset without disposing any.
    void ForgetLoadedAssets() { assets_.clear(); }

private:
    using Reader = std::shared_ptr<Asset> (*)(const std::filesystem::path&);

    std::shared_ptr<Asset> LoadAsset(std::string_view name, const char* suffix, Reader read);

    std::string rootDirectory_;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets_;
};

}  // namespace framework
