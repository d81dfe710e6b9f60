#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "core/files/cp932.h"
#include "core/files/data_files.h"
#include "core/files/startup.h"
#include "support/temp_folder.h"

namespace tolvan {
namespace {

using testing::TempFolder;

class SettingsTest : public ::testing::Test {
protected:
    TempFolder folder;
    SettingsFile settings{folder.file("Tolvan.Dat")};

    // Writes the settings file as CP932 text, the way adults edit it by hand.
    void givenFile(const std::string& utf8) { folder.write("Tolvan.Dat", *Utf8ToCp932(utf8)); }

    // Loads the settings as the program does at start-up: one settings
    // file object, read afresh.
    ProgramState load() {
        ProgramState state;
        InitialiseProgramState(state, "/usr/share/tolvan5/", "/home/pupil/.local/share/tolvan5/");
        LoadSettings(state, SettingsFile(folder.file("Tolvan.Dat")));
        return state;
    }
};

TEST_F(SettingsTest, FirstStartWithoutAFileGivesTheDefaultsAndWritesNothing) {
    ProgramState s = load();
    EXPECT_EQ(s.LimitScore, 80);
    EXPECT_EQ(s.AlarmTime, 60);
    EXPECT_EQ(s.LimitTime, 10);
    EXPECT_EQ(s.CalcUse, 1);
    EXPECT_EQ(s.DebugMode, 0);
    EXPECT_EQ(s.SettingsLocked, 0);
    EXPECT_EQ(s.RecordPath, "/home/pupil/.local/share/tolvan5");
    EXPECT_EQ(s.UserPath, "/home/pupil/.local/share/tolvan5");
    EXPECT_EQ(s.AppPath, "/usr/share/tolvan5");
    EXPECT_TRUE(s.SoundOn);
    EXPECT_EQ(s.VersionText, kVersionText);
    EXPECT_EQ(s.IniFile, "Tolvan.Dat");
    EXPECT_FALSE(folder.exists("Tolvan.Dat"));
}

TEST_F(SettingsTest, ValuesAreReadFromTheirSections) {
    givenFile("[Kiroku]\r\nGAMEN=1\r\n[Tolvan5]\r\nLimitScore=60\r\nAlarmTime=30\r\nLimitTime=5\r\n"
              "Debug=1\r\nCalcUse= 2\r\n");
    ProgramState s = load();
    EXPECT_EQ(s.SettingsLocked, 1);
    EXPECT_EQ(s.LimitScore, 60);
    EXPECT_EQ(s.AlarmTime, 30);
    EXPECT_EQ(s.LimitTime, 5);
    EXPECT_EQ(s.DebugMode, 1);
    EXPECT_EQ(s.CalcUse, 2);
}

TEST_F(SettingsTest, WholeNumbersRoundHalvesToEvenAndBadValuesFallBackToTheirDefault) {
    struct Case { const char* text; int limitTime; };
    const Case cases[] = {
        {" 7 ", 7}, {"2.5", 2}, {"3.5", 4}, {"2.51", 3}, {"-1.5", 10}, {"32767", 10},
        {"32768", 10}, {"-40000", 10}, {"abc", 10}, {"5x", 10}, {"", 10}, {".", 10},
    };
    for (const Case& c : cases) {
        givenFile(std::string("[Tolvan5]\nLimitTime=") + c.text + "\nAlarmTime=45\n");
        ProgramState s = load();
        EXPECT_EQ(s.LimitTime, c.limitTime) << c.text;
        // A bad key does not stop the reading of the others.
        EXPECT_EQ(s.AlarmTime, 45) << c.text;
    }
}

TEST_F(SettingsTest, ValuesTheSettingsScreenWouldRefuseReadAsTheirDefault) {
    struct Case { const char* line; int limitTime, limitScore, alarmTime; };
    const Case cases[] = {
        {"LimitTime=1", 1, 80, 60},    {"LimitTime=60", 60, 80, 60},   {"LimitTime=0", 10, 80, 60},
        {"LimitTime=61", 10, 80, 60},  {"LimitScore=60", 10, 60, 60},  {"LimitScore=100", 10, 100, 60},
        {"LimitScore=59", 10, 80, 60}, {"LimitScore=101", 10, 80, 60}, {"AlarmTime=1", 10, 80, 1},
        {"AlarmTime=100", 10, 80, 100}, {"AlarmTime=0", 10, 80, 60},   {"AlarmTime=101", 10, 80, 60},
    };
    for (const Case& c : cases) {
        givenFile(std::string("[Tolvan5]\n") + c.line + "\n");
        const ProgramState s = load();
        EXPECT_EQ(s.LimitTime, c.limitTime) << c.line;
        EXPECT_EQ(s.LimitScore, c.limitScore) << c.line;
        EXPECT_EQ(s.AlarmTime, c.alarmTime) << c.line;
    }
}

TEST_F(SettingsTest, TheFileIsReadOnceForAllItsKeys) {
    givenFile("[Tolvan5]\nLimitTime=5\n[Kiroku]\nFILE=0\n");
    int opens = 0;
    const std::string path = folder.file("Tolvan.Dat");
    SetFaultInjector([&](FileOp op, const std::string& p) {
        if (op == FileOp::Open && p == path) ++opens;
        return 0;
    });
    const ProgramState s = load();
    SetFaultInjector(nullptr);
    EXPECT_EQ(s.LimitTime, 5);
    EXPECT_EQ(opens, 1);
}

TEST_F(SettingsTest, OnlyAZeroTurnsTheSoundOff) {
    struct Case { const char* line; bool on; };
    const Case cases[] = {{"Sound=0", false}, {"Sound= 0 ", false}, {"Sound=1", true}, {"Sound=", true},
                          {"Sound=off", true}, {"Other=0", true}, {"Sound=0.4", false}};
    for (const Case& c : cases) {
        givenFile(std::string("[Tolvan5]\n") + c.line + "\n");
        EXPECT_EQ(load().SoundOn, c.on) << c.line;
    }
}

TEST_F(SettingsTest, CalcUseReadsItsLeadingNumberAndZeroMeansAllowed) {
    struct Case { const char* line; int calcUse; };
    const Case cases[] = {{"CalcUse= 2", 2}, {"CalcUse=2", 2}, {"CalcUse=0", 1}, {"CalcUse=", 1},
                          {"Other=3", 1},    {"CalcUse=1.6", 2}, {"CalcUse=2abc", 2}, {"CalcUse=x", 1},
                          {"CalcUse=3", 1},  {"CalcUse=-2", 1}};
    for (const Case& c : cases) {
        givenFile(std::string("[Tolvan5]\n") + c.line + "\n");
        EXPECT_EQ(load().CalcUse, c.calcUse) << c.line;
    }
}

TEST_F(SettingsTest, ReadingCutsValuesTo126CharactersAndIgnoresCaseOfNames) {
    std::string longValue(200, 'x');
    givenFile("[tolvan5]\nname=" + longValue + "\n");
    EXPECT_EQ(settings.read("Tolvan5", "Name", "d"), std::string(126, 'x'));
    EXPECT_EQ(settings.read("Tolvan5", "Missing", "d"), "d");
    EXPECT_EQ(settings.read("Kiroku", "Name", "d"), "d");
}

TEST_F(SettingsTest, WritingCreatesTheFileAndSectionAndKeepsOtherKeys) {
    ASSERT_TRUE(settings.write("Tolvan5", "LimitTime", "15").ok());
    ASSERT_TRUE(settings.write("Kiroku", "GAMEN", "1").ok());
    ASSERT_TRUE(settings.write("Tolvan5", "CalcUse", " 2").ok());
    ASSERT_TRUE(settings.write("Tolvan5", "LimitTime", "20").ok());
    ASSERT_TRUE(settings.write("Tolvan5", "Memo", "先生用").ok());
    EXPECT_EQ(settings.read("Tolvan5", "LimitTime", ""), "20");
    EXPECT_EQ(settings.read("Kiroku", "GAMEN", ""), "1");
    EXPECT_EQ(load().CalcUse, 2);
    EXPECT_EQ(settings.read("Tolvan5", "Memo", ""), "先生用");
    // The file itself is CP932 text.
    EXPECT_NE(folder.read("Tolvan.Dat").find(*Utf8ToCp932("Memo=先生用")), std::string::npos);
}

TEST_F(SettingsTest, WritingCreatesAMissingSettingsFolder) {
    SettingsFile nested(folder.path() + "/a/b/Tolvan.Dat");
    ASSERT_TRUE(nested.write("Tolvan5", "LimitScore", "90").ok());
    EXPECT_EQ(nested.read("Tolvan5", "LimitScore", ""), "90");
}

TEST_F(SettingsTest, SettingsFolderFollowsTheEnvironment) {
    const char* saved = std::getenv(kSettingsDirVariable);
    std::string keep = saved ? saved : "";
    ::setenv(kSettingsDirVariable, folder.path().c_str(), 1);
    EXPECT_EQ(SettingsFile::Default().path(), folder.path() + "/Tolvan.Dat");
    ::unsetenv(kSettingsDirVariable);
    ::setenv("XDG_CONFIG_HOME", "/home/pupil/.cfg", 1);
    EXPECT_EQ(SettingsFolder(), "/home/pupil/.cfg/tolvan5");
    if (saved) ::setenv(kSettingsDirVariable, keep.c_str(), 1);
}

// The record drives a:, b: and c: stand for folders named in the settings
// file; any other FILE value keeps the records in the user's data folder.
TEST_F(SettingsTest, RecordDriveChoosesTheRecordFolder) {
    givenFile("[Kiroku]\nFILE=2\nDriveA=/media/a\nDriveB=/media/usb/\n");
    EXPECT_EQ(load().RecordDrive, 2);
    EXPECT_EQ(load().RecordPath, "/media/usb");
    givenFile("[Kiroku]\nFILE=7\nDriveB=/media/usb\n");
    EXPECT_EQ(load().RecordPath, "/home/pupil/.local/share/tolvan5");
    givenFile("[Kiroku]\nFILE=3\n");
    EXPECT_EQ(load().RecordPath, "");
}

TEST_F(SettingsTest, AMissingRecordDriveStopsTheLoadAsADiskThatIsNotThere) {
    TempFolder program;
    // Drive c: is not mapped at all: the device is unavailable.
    givenFile("[Kiroku]\nFILE=3\n");
    ProgramState s;
    InitialiseProgramState(s, program.path(), program.path());
    LoadSettings(s, SettingsFile(folder.file("Tolvan.Dat")));
    EXPECT_EQ(LoadDataFiles(s).error, 68);
    // Drive a: names a folder that is not there: the disk is not inserted.
    givenFile("[Kiroku]\nFILE=1\nDriveA=" + folder.path() + "/usb-stick\n");
    LoadSettings(s, SettingsFile(folder.file("Tolvan.Dat")));
    EXPECT_EQ(LoadDataFiles(s).error, 71);
    // Once the disk is there, the records live on it.
    std::filesystem::create_directory(folder.path() + "/usb-stick");
    EXPECT_TRUE(LoadDataFiles(s).ok());
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "/usb-stick/Player5.dat"));
}

TEST(Cp932, RoundTripsAndRefusesWhatItCannotHold) {
    EXPECT_EQ(*Utf8ToCp932("ＡＢ太郎"), "\x82\x60\x82\x61\x91\xBE\x98\x59");
    EXPECT_EQ(*Utf8ToCp932("①～"), "\x87\x40\x81\x60");
    EXPECT_EQ(Cp932ToUtf8("\x87\x40\x81\x60"), "①～");
    EXPECT_EQ(*Utf8ToCp932("ｱｲ"), "\xB1\xB2");
    EXPECT_FALSE(Utf8ToCp932("〜"));   // wave dash: glibc would store ～
    EXPECT_FALSE(Utf8ToCp932("😀"));
    EXPECT_EQ(*Cp932Length("たろう  "), 8u);
}

// A garbled settings file of a megabyte must not hold the start-up up: the
// decoding takes time in proportion to the length. The bound is generous
// (sanitizers, a busy machine) yet far below what a decoder that starts
// over after every bad byte needs (minutes).
TEST(Cp932, AMegabyteOfGarbageDecodesInLinearTime) {
    const std::string garbage(1 << 20, '\xFF');
    const auto start = std::chrono::steady_clock::now();
    const std::string text = Cp932ToUtf8(garbage);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(text.size(), garbage.size() * 3);   // one U+FFFD a byte
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 3000);
}

TEST(Cp932, LongTextDecodesWholeWhereverItsCharactersFall) {
    // Two-byte characters behind an odd start fall across every boundary
    // the decoder reads in.
    std::string bytes = "A", expected = "A";
    for (int k = 0; k < 5000; ++k) {
        bytes += "\x93\x8C\x8B\x9E";   // 東京
        expected += "東京";
    }
    bytes += "\x82";                    // a lead byte cut off at the very end
    expected += "\xEF\xBF\xBD";
    EXPECT_EQ(Cp932ToUtf8(bytes), expected);
}

TEST(Cp932, InvalidBytesDecodeWithAReplacementCharacter) {
    EXPECT_EQ(Cp932ToUtf8(std::string("A\x82")), "A\xEF\xBF\xBD");      // lead byte cut off
    EXPECT_EQ(Cp932ToUtf8(std::string("\xFF" "B")), "\xEF\xBF\xBD" "B");
    EXPECT_EQ(Cp932ToUtf8(std::string("\x00", 1)), std::string("\x00", 1));
}

}  // namespace
}  // namespace tolvan
