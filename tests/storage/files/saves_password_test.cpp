/*
 * Tests the check that the configured password opens the saves in a data folder. Each test writes
 * files encrypted under a right or a wrong password, then runs the check with a converter that
 * holds the right one. It must throw when there are saves and none opens, changing no file, and
 * pass when there is nothing to judge by or at least one opens.
 */
#include "storage/files/saves_password.hpp"

#include <map>
#include <string>
#include <vector>

#include "storage/files/converter_storage_data.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

class SavesPassword : public RuntimeTest {
protected:
    /// A document's text under a password.
    static std::string Text(const char* password) {
        // The JSON is the same for each password, so two texts made here differ only through the
        // encryption.
        EncryptorBase64 encryptor({password});
        StoredValues values;
        values.insert_or_assign("StateWallet", StoredValue(Json::Parse(R"({"coins":110})")));
        return ConverterStorageDataSerializedEncrypted(SerializerJson(), encryptor).Serialize(values);
    }

    /// What each file of the data folder holds.
    std::map<std::string, std::string> Files() const {
        // Keys are paths relative to the data folder, and directories are skipped, so comparing
        // two of these maps reveals a file added, removed, renamed or rewritten.
        std::map<std::string, std::string> files;
        for (const auto& file : fs::recursive_directory_iterator(dataFolder.Path())) {
            if (file.is_regular_file())
                files[file.path().lexically_relative(dataFolder.Path()).string()] = ReadFile(file.path());
        }
        return files;
    }

    EncryptorBase64 right{{"right"}};
    SerializerJson serializer;
    // Must stay declared after the serializer and the encryptor, since members are initialized in
    // order of declaration and this one is built from both.
    ConverterStorageDataSerializedEncrypted converter{serializer, right};
};

TEST_F(SavesPassword, AFolderWhereNotOneSaveOpensIsRefusedAndLeftAsItWas) {
    const std::string wrong = Text("wrong");
    // These four are the ones the message counts: a main file, its backup, a numbered copy, and
    // the backup of a numbered copy in a nested folder.
    for (const char* copy : {"default/default_1", "default/default_1.bkpRp", "default/default_1.bak_2",
                             "levels/progress/progress_1.bak_1.bkpRp"})
        WriteFile(dataFolder.Path() / "storage" / copy, wrong);
    // None of these says anything of the password: an empty copy, and what is no copy of a document.
    WriteFile(dataFolder.Path() / "storage/default/default_1.bak_1", "");
    // These also hold text under the wrong password, so counting them by mistake would raise the
    // number in the message from 4 to as much as 8.
    for (const char* other : {"default/default_1.tmp", "default/default_1.damaged", "saves.journal", "notes"})
        WriteFile(dataFolder.Path() / "storage" / other, wrong);
    const auto before = Files();

    EXPECT_THAT([&] { RequireSavesOpen(dataFolder.Path(), converter); },
                ThrowsMessage<SavesPasswordError>(HasSubstr("opens none of the 4 save files")));
    EXPECT_EQ(Files(), before);
}

TEST_F(SavesPassword, ANewFolderOrOneWhereSomeOpenPasses) {
    const std::string wrong = Text("wrong");
    const std::vector<std::map<std::string, std::string>> folders = {
        {},
        {{"lock", ""}, {"preferences.json", "{}"}},
        {{"storage/default/default_1", ""}, {"storage/default/default_1.tmp", wrong}},
        // Damaged files beside one that opens: the load sets them aside.
        {{"storage/default/default_1", wrong},
         {"storage/default/default_1.bak_1", "damaged"},
         {"storage/levels/progress/progress_1", Text("right")}},
    };
    for (const auto& files : folders) {
        // Clears the files of the previous set. For the first, empty set nothing is written
        // afterwards, so the check also meets a data folder that does not exist.
        fs::remove_all(dataFolder.Path());
        for (const auto& [path, text] : files) WriteFile(dataFolder.Path() / path, text);
        EXPECT_NO_THROW(RequireSavesOpen(dataFolder.Path(), converter)) << files.size();
    }
}

}  // namespace
}  // namespace jigsaw
