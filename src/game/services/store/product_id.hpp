#pragma once

namespace game {

/// The numbers of the store's products.
struct ProductId {
    // Sold through the platform's store.
    static constexpr int kBundle = 0;  ///< products 1 to 5 together
    static constexpr int kNoAds = 1;
    static constexpr int kLastLife = 2;
    static constexpr int kFirstLevelPack = 3;             ///< to 5
    static constexpr int kFirstCoinPack = 6;              ///< to 9
    static constexpr int kFirstAlternativeCoinPack = 10;  ///< to 13
    static constexpr int kSecondaryPack = 14;
    static constexpr int kCoinDoubler = 15;
    static constexpr int kUnlimitedFreeUses = 16;
    static constexpr int kFirstStoreCar = 21;  ///< to 26: cars 5 to 10

    // Sold for coins.
    static constexpr int kFirstCoinCar = 17;  ///< to 20: cars 1 to 4
    static constexpr int kNextTier = 27;
    static constexpr int kOneLife = 28;
    static constexpr int kThreeLives = 29;
    static constexpr int kLifeToken = 30;
    static constexpr int kFreeUses = 31;

    /// No product: the card that restores purchases.
    static constexpr int kRestore = 32;
};

/// Why a purchase failed.
enum class StoreError {
    Unknown = 0,
    /// The player backed out. Also follows every other failure of a payment.
    Abandoned = 1,
    PaymentCancelled = 2,
    PaymentInvalid = 3,
    PaymentNotAllowed = 4,
    ProductNotAvailable = 5,
    Other = 6,
};

/// Whether the player should be told: not about their own change of mind.
constexpr bool DeservesAlert(StoreError error) {
    return error != StoreError::Abandoned && error != StoreError::PaymentCancelled;
}

}  // namespace game
