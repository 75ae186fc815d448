#include "framework/game/desktop.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace framework {
namespace {

TEST(Desktop, ReadsTheLocaleAsMessageCataloguesDo) {
    using Variables = std::map<std::string, std::string>;
    using Names = std::vector<std::string>;
    const struct {
        Variables variables;
        Names locales;
    } cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de-DE"}},
        {{{"LANG", "C"}}, {}},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "fr"}}, {}},
        {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, {}},
        {{{"LC_ALL", "zh_TW.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, {"zh-TW"}},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "ja_JP.eucJP"}, {"LANG", "de_DE"}}, {"ja-JP"}},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "pt_BR:pt::en_US"}}, {"pt-BR", "pt", "en-US"}},
        {{{"LANG", "ca_ES.UTF-8@valencia"}}, {"ca-ES"}},
        {{{"LANGUAGE", "fr"}}, {}},
    };
    for (const auto& c : cases) {
        const auto get = [&](const char* name) {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(Desktop::ReadLocaleVariables(get), c.locales)
            << (c.variables.empty() ? "nothing set" : c.variables.begin()->second);
    }
}

}  // namespace
}  // namespace framework
