/*
 * Exercises the texture manager against small picture files built byte by byte in memory and
 * written into a test gfx folder. Dds and TwoRowBmp make the files, PutWord lays down their
 * numbers, and a test then loads them by name and looks at the slot that comes back. A slot is
 * judged by its index, reference count, picture size, stored texels and generation, and failures
 * by the log lines a recorder catches. Managers are locals of the tests while the folder and the
 * device belong to the fixture, so the device outlives the managers that point to it.
 */
#include <gtest/gtest.h>

#include "GfxFolder.h"
#include "LogRecorder.h"

#include "core/LogChannels.h"
#include "graphics/BaseTexture.h"
#include "graphics/NullRenderDevice.h"
#include "graphics/Texture.h"
#include "graphics/TextureManager.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>

namespace
{
	// Writes the lowest byte first, as DDS and BMP files store their numbers: 0x00FF0000 goes out
	// as 00 00 FF 00.
	void PutWord(std::string& out, uint32_t value)
	{
		for (int shift = 0; shift < 32; shift += 8)
			out += static_cast<char>((value >> shift) & 0xFF);
	}

	// A DDS file of 32-bit colour, one level, every pixel the colour (0xAARRGGBB); the fields a test lies
	// about are given, and the pixel data can be cut short.
	std::string Dds(uint32_t width, uint32_t height, uint32_t colour, uint32_t levels = 1, uint32_t headerSize = 124, size_t cut = 0)
	{
		// The four magic bytes push the fields along: the height lands at offset 12 and the width
		// at 16, the places the refusal test overwrites.
		std::string file = "DDS ";
		PutWord(file, headerSize);
		PutWord(file, 0x1 | 0x2 | 0x4 | 0x1000 | 0x20000);
		// A DDS header has the height before the width, the reverse of this function's parameters.
		PutWord(file, height);
		PutWord(file, width);
		PutWord(file, width * 4);
		PutWord(file, 0);
		PutWord(file, levels);
		file.append(44, '\0');
		PutWord(file, 32);
		PutWord(file, 0x41);
		PutWord(file, 0);
		PutWord(file, 32);
		for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
			PutWord(file, mask);
		PutWord(file, 0x1000);
		// These 16 bytes complete a header of 124, so the pixels start at offset 128 whatever size
		// headerSize claims.
		file.append(16, '\0');
		// Writes the top level alone, even when levels claims more. Above 4096 pixels nothing is
		// written, which leaves a header without data; the largest picture used here, 1000 by 3,
		// has 3000.
		for (uint32_t i = 0; i < width * height && width * height <= 4096; ++i)
			PutWord(file, colour);
		// The cut must not exceed the file's length, because the subtraction is unsigned and would
		// wrap to a huge size.
		file.resize(file.size() - cut);
		return file;
	}

	// A 24-bit BMP of two rows of one pixel each: the first row of the file (the bottom one) blue, the top one red.
	std::string TwoRowBmp()
	{
		std::string file = "BM";
		PutWord(file, 14 + 40 + 8);
		PutWord(file, 0);
		// The pixels begin right behind the two headers, at offset 54.
		PutWord(file, 14 + 40);
		PutWord(file, 40);
		PutWord(file, 1);
		// A positive height means the rows are stored bottom up, which is what the reading test
		// relies on.
		PutWord(file, 2);
		// One plane in the low half and the depth of 24 bits in the high half, so the depth sits
		// at offset 28, where a test changes it to 32.
		PutWord(file, 1 | 24 << 16);
		for (int i = 0; i < 6; ++i)
			PutWord(file, 0);
		// Blue, green, red and one byte that pads the row to a multiple of four. The length is
		// given because the text holds zero bytes and would otherwise end at the first.
		file += std::string("\xFF\x00\x00\x00", 4);
		file += std::string("\x00\x00\xFF\x00", 4);
		return file;
	}

	// The pair starts as (0, 0), so an index that is no slot gives that size even if the manager
	// leaves its outputs untouched.
	std::pair<int, int> SizeOf(const CTextureManager& manager, int index)
	{
		std::pair<int, int> size;
		manager.GetTextureSize(index, size.first, size.second);
		return size;
	}

	// Counts as a load each time it is called, so asking twice for one name leaves two references
	// on its slot. A load answered with -1 comes back as null.
	CBaseTexture* LoadInto(CTextureManager& manager, const std::string& name, bool cube = false)
	{
		return manager.GetTexture(manager.LoadTexture(name, true, cube));
	}

	class TextureManagerTest : public ::testing::Test
	{
	protected:
		// A fatal failure here keeps the test body from running, so no test goes on without its
		// folder.
		void SetUp() override { ASSERT_TRUE(m_Folder.IsStarted()); }

		CGfxFolder m_Folder;
		CNullRenderDevice m_Device{SPresentParameters()};
	};
}

// Runs a table of small scenarios, with a new manager for each, so that slots and counts left by
// one cannot reach the next.
TEST_F(TextureManagerTest, ServesEachNameAsTheSlotTableAsks)
{
	// The .tga is empty, so a size of 4 by 2 can have come from the .dds beside it and from
	// nowhere else.
	m_Folder.Write("gfx/twin.tga", std::string());
	m_Folder.Write("gfx/twin.dds", Dds(4, 2, 0xFF102030));
	struct SCase
	{
		const char* what;
		std::function<void(CTextureManager&)> check;
	};
	const SCase cases[] = {
		{"a .tga name is read from its .dds twin and keeps its own name",
			[](CTextureManager& m) {
				const int index = m.LoadTexture("gfx/twin.tga", true, false);
				ASSERT_NE(m.GetTexture(index), nullptr);
				EXPECT_EQ(SizeOf(m, index), std::make_pair(4, 2));
				EXPECT_EQ(m.FindTextureIndex("gfx/twin.tga"), index);
				// The slot is filed under the name that was asked for; the file that was really
				// read does not become a second name for it.
				EXPECT_EQ(m.FindTextureIndex("gfx/twin.dds"), -1);
			}},
		{"a second load counts 2; two releases free the slot and the name",
			[](CTextureManager& m) {
				const int index = m.LoadTexture("gfx/white.tga", true, false);
				EXPECT_EQ(m.LoadTexture("gfx/white.tga", true, false), index);
				EXPECT_EQ(m.GetReferenceCount(index), 2);
				m.ReleaseTexture(index);
				// One user is left after the first release, so the texture has to stay.
				EXPECT_NE(m.GetTexture(index), nullptr);
				m.ReleaseTexture(index);
				EXPECT_EQ(m.GetTexture(index), nullptr);
				EXPECT_EQ(m.FindTextureIndex("gfx/white.tga"), -1);
				EXPECT_EQ(m.GetTextureCount(), 0);
				// The last release takes back the memory figure along with the slot, the name and
				// the count.
				EXPECT_EQ(m.GetMemory(), 0);
			}},
		{"names differing in \\ and / take two slots of the same file",
			[](CTextureManager& m) {
				const int forward = m.LoadTexture("gfx/white.tga", true, false);
				const int backward = m.LoadTexture("gfx\\white.tga", true, false);
				// Loading compares names as they are written, so the two spellings share neither a
				// slot nor a count, unlike reloading by name further down.
				EXPECT_NE(forward, backward);
				EXPECT_EQ(SizeOf(m, forward), std::make_pair(8, 8));
				EXPECT_EQ(SizeOf(m, backward), std::make_pair(8, 8));
			}},
		{"-VOLUME loads a volume, unless a cube is asked for",
			[](CTextureManager& m) {
				ASSERT_NE(LoadInto(m, "gfx/fog-VOLUME.dds"), nullptr);
				EXPECT_EQ(LoadInto(m, "gfx/fog-VOLUME.dds")->GetType(), RESOURCE_VOLUMETEXTURE);
				ASSERT_NE(LoadInto(m, "gfx/sky-cube.dds", true), nullptr);
				EXPECT_EQ(LoadInto(m, "gfx/sky-cube.dds", true)->GetType(), RESOURCE_CUBETEXTURE);
				EXPECT_EQ(LoadInto(m, "gfx\\fog-VOLUME.dds", true), nullptr) << "a volume file is no cube";
				EXPECT_EQ(LoadInto(m, "gfx/emblem.dds")->GetType(), RESOURCE_TEXTURE);
			}},
		{"-1 and 10,000 are no slots",
			[](CTextureManager& m) {
				EXPECT_EQ(m.GetTexture(-1), nullptr);
				EXPECT_EQ(m.GetTexture(CTextureManager::SLOT_COUNT), nullptr);
				EXPECT_EQ(SizeOf(m, CTextureManager::SLOT_COUNT), std::make_pair(0, 0));
				// The file exists in the folder, but looking a texture up by name does not load
				// it.
				EXPECT_EQ(m.GetTextureByName("gfx/white.tga"), nullptr);
			}},
		{"a texture that failed still holds a slot, and the report says so",
			[](CTextureManager& m) {
				// Recording starts before the load, because both messages about the missing file
				// are written during it.
				CLogRecorderGuard log;
				const int index = m.LoadTexture("gfx\\missing.tga", true, false);
				EXPECT_GE(index, 0);
				EXPECT_EQ(m.GetTexture(index), nullptr);
				// A failed load still hands out a counted slot, which stays taken until it is
				// released.
				EXPECT_EQ(m.GetReferenceCount(index), 1);
				EXPECT_TRUE(log->Has(LOG_VANTOR_ERROR, "Couldn't find texture file: gfx/missing.tga."));
				EXPECT_TRUE(log->Has(LOG_APPLICATION_DEBUG, "Couldn't find texture: gfx/missing.tga"));
				m.LogInfo();
				// The report is the last line logged. It shows the name as stored, with \, while
				// the two messages above show it with /.
				EXPECT_NE(log->m_Lines.back().m_Text.find(" *** ERROR *** gfx\\missing.tga (1)  This texture wasn't loaded!\n"),
					std::string::npos);
			}},
		{"a name written with / reloads the slot stored with \\",
			[](CTextureManager& m) {
				const int index = m.LoadTexture("gfx\\white.tga", true, false);
				EXPECT_TRUE(m.ReloadTextureByName("gfx/white.tga", false));
				EXPECT_NE(m.GetTexture(index), nullptr);
				EXPECT_EQ(m.GetReferenceCount(index), 1);
				EXPECT_FALSE(m.ReloadTextureByName("gfx/other.tga", false));
			}},
		{"a name read again reloads its widened slot too, and one stored widened alone",
			[](CTextureManager& m) {
				const int plain = m.LoadTexture("gfx/white.tga", true, false);
				const int widened = m.LoadPaddedTexture("gfx/white.tga", true);
				const int alone = m.LoadPaddedTexture("gfx\\emblem.dds", true);
				// The generations are taken before the reloads; a higher number afterwards is the
				// proof that the slot was read again.
				const uint64_t before[] = {m.GetTextureGeneration(plain), m.GetTextureGeneration(widened), m.GetTextureGeneration(alone)};
				EXPECT_TRUE(m.ReloadTextureByName("gfx/white.tga", false));
				EXPECT_TRUE(m.ReloadTextureByName("gfx/emblem.dds", false));
				EXPECT_GT(m.GetTextureGeneration(plain), before[0]);
				EXPECT_GT(m.GetTextureGeneration(widened), before[1]);
				EXPECT_GT(m.GetTextureGeneration(alone), before[2]);
				for (const int slot : {plain, widened, alone})
				{
					EXPECT_NE(m.GetTexture(slot), nullptr);
					// A reload replaces the picture without adding a user.
					EXPECT_EQ(m.GetReferenceCount(slot), 1);
				}
			}},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		CTextureManager manager;
		manager.SetDevice(&m_Device);
		// An ASSERT inside a check returns from that lambda alone, so the remaining cases still
		// run.
		c.check(manager);
	}
}

TEST_F(TextureManagerTest, WritesTheReportByteForByte)
{
	CTextureManager manager;
	manager.SetDevice(&m_Device);
	manager.LoadTexture("gfx/white.tga", false, false);
	manager.LoadTexture("gfx/white.tga", false, false);
	manager.LoadTexture("gfx/none.tga", false, false);
	// Recording begins after the loads, so the messages about gfx/none.tga do not disturb the
	// count of one line.
	CLogRecorderGuard log;
	manager.LogInfo();
	ASSERT_EQ(log->m_Lines.size(), 1u);
	EXPECT_EQ(log->m_Lines[0].m_Channel, static_cast<uint32_t>(LOG_APPLICATION_DEBUG));
	// The report counts slots, not loads: three loads of two names give 2 textures, and the
	// repeated one shows as (2). The memory is 8 * 8 * 4 = 256 bytes for the white picture, and
	// the failed one adds nothing.
	EXPECT_EQ(log->m_Lines[0].m_Text,
		"Texture manager info:\n--------------------\n\nNumber of textures: 2\n\nTextures:\n"
		"gfx/white.tga (2)  [8x8]\n"
		" *** ERROR *** gfx/none.tga (1)  This texture wasn't loaded!\n"
		"\nMemory (not very accurate): 256");
}

TEST_F(TextureManagerTest, AFullTableAnswersMinusOne)
{
	// No device is set, since the table can be filled with failed loads: a missing file takes a
	// slot too.
	CTextureManager manager;
	// The number in the name makes each one new; a repeated name would raise a count instead of
	// taking a slot.
	for (int i = 0; i < CTextureManager::SLOT_COUNT; ++i)
		ASSERT_GE(manager.LoadTexture("gfx/none" + std::to_string(i) + ".tga", false, false), 0);
	CLogRecorderGuard log;
	EXPECT_EQ(manager.LoadTexture("gfx/white.tga", false, false), -1);
	EXPECT_EQ(manager.RegisterTexture("generated", CResourceRef<CBaseTexture>(), 4, 4), -1);
	EXPECT_EQ(manager.GetTextureCount(), CTextureManager::SLOT_COUNT);
	EXPECT_EQ(manager.FindTextureIndex("gfx/white.tga"), -1);
	// One line for each of the two refused calls.
	EXPECT_EQ(log->m_Lines.size(), 2u);
	// Slot 17 is now the sole free one, so the next load has to land there.
	manager.ReleaseTexture(17);
	EXPECT_EQ(manager.LoadTexture("gfx/white.tga", false, false), 17);
}

TEST_F(TextureManagerTest, RefusesTruncatedAndLyingDdsHeadersWithOneLine)
{
	struct SCase
	{
		const char* what;
		std::string file;
		// A word that has to appear in the error line, so that a file refused for some other
		// reason does not pass.
		const char* reason;
	};
	// A sound 4 by 4 file has 128 bytes of header and 64 of pixels. The replaced width is 0x1000,
	// or 4096, which would need 4096 * 4 * 4 = 65536 bytes; the huge size overwrites height and
	// width with 0x7FFFFFFF. Forty levels are too many because 4 by 4 halves to 2 by 2 and 1 by 1,
	// three in all.
	const SCase cases[] = {
		{"cut inside the header", Dds(4, 4, 0xFFFFFFFF).substr(0, 60), "header"},
		{"pixels cut short", Dds(4, 4, 0xFFFFFFFF, 1, 124, 5), "pixel data"},
		{"a width the data does not hold", Dds(4, 4, 0xFFFFFFFF).replace(16, 4, std::string("\x00\x10\x00\x00", 4)), "pixel data"},
		{"a huge size", Dds(4, 4, 0xFFFFFFFF).replace(12, 8, std::string("\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x7F", 8)), "size"},
		{"more levels than the size has", Dds(4, 4, 0xFFFFFFFF, 40), "level"},
		{"a wrong header size", Dds(4, 4, 0xFFFFFFFF, 1, 100), "header"},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		m_Folder.Write("gfx/bad.dds", c.file);
		// The file name is the same in every case, so a new manager is needed; an old one would
		// still hold the slot of the case before.
		CTextureManager manager;
		manager.SetDevice(&m_Device);
		CLogRecorderGuard log;
		const int index = manager.LoadTexture("gfx/bad.dds", false, false);
		EXPECT_EQ(manager.GetTexture(index), nullptr);
		int errors = 0;
		for (const CLogRecorder::SLine& line : log->m_Lines)
		{
			// Lines on other channels are allowed and do not count.
			if (line.m_Channel != LOG_VANTOR_ERROR)
				continue;
			++errors;
			// Searching backwards from position 0 can match at the very start alone, so this
			// checks a prefix.
			EXPECT_EQ(line.m_Text.rfind("D3DXCreateTextureFromFileEx failed for file: gfx/bad.dds with error: ", 0), 0u) << line.m_Text;
			EXPECT_NE(line.m_Text.find(c.reason), std::string::npos) << line.m_Text;
		}
		EXPECT_EQ(errors, 1);
	}
}

TEST_F(TextureManagerTest, ReadsBmpThroughTheBitmapReader)
{
	m_Folder.Write("gfx/two.bmp", TwoRowBmp());
	// Changes the depth from 24 to 32 and nothing else, so the depth is what gets the file
	// refused.
	m_Folder.Write("gfx/deep.bmp", TwoRowBmp().replace(28, 2, std::string("\x20\x00", 2)));
	CTextureManager manager;
	manager.SetDevice(&m_Device);
	auto* texture = static_cast<CTexture*>(LoadInto(manager, "gfx/two.bmp"));
	ASSERT_NE(texture, nullptr);
	SLockedRect locked;
	ASSERT_FALSE(Failed(texture->LockRect(0, locked, nullptr, 0)));
	const auto* bytes = static_cast<const uint8_t*>(locked.bits);
	// Texels lie in memory as blue, green, red, alpha, so byte 2 is the red of the top left one.
	EXPECT_EQ(bytes[2], 0xFF) << "the top row is the file's last, red";
	// The second row starts one pitch further on, which may be more than the row's own bytes; its
	// first byte is blue.
	EXPECT_EQ(bytes[locked.pitch], 0xFF) << "the bottom row is blue";
	texture->UnlockRect(0);
	CLogRecorderGuard log;
	EXPECT_EQ(LoadInto(manager, "gfx/deep.bmp"), nullptr);
	EXPECT_TRUE(log->Has(LOG_VANTOR_ERROR, "Could not read the picture gfx/deep.bmp: We do not support bitdepth at 32"));
}

// One picture asked for by a sprite, widened, and by what samples it over 0..1, in its own size, gets a slot for each,
// in either order: each keeps its storage and its users, and the picture's own size.
TEST_F(TextureManagerTest, APictureAskedForWidenedAndInItsOwnSizeHasASlotForEachInEitherOrder)
{
	CTextureManager manager;
	manager.SetDevice(&m_Device);
	for (const bool paddedFirst : {true, false})
	{
		// Both orders run on one manager, so they need different names, or the second would find
		// the slots of the first.
		const std::string name = std::string("gfx/counter_") + (paddedFirst ? "padded_first" : "own_first") + ".dds";
		m_Folder.Write(name, Dds(48, 24, 0xFF204080));
		const auto load = [&](bool padded) { return padded ? manager.LoadPaddedTexture(name, true) : manager.LoadTexture(name, true, false); };
		const int first = load(paddedFirst);
		const int second = load(!paddedFirst);
		ASSERT_GE(first, 0) << name;
		ASSERT_GE(second, 0) << name;
		EXPECT_NE(first, second) << name;
		// This third load puts two users on the first slot and leaves one on the second, which the
		// counts below tell apart.
		EXPECT_EQ(load(paddedFirst), first) << name << ": asked for again the same way";
		const int padded = paddedFirst ? first : second;
		const int own = paddedFirst ? second : first;
		// The stored size differs, 64 by 32 against 48 by 24, yet both slots report the picture's
		// own 48 by 24.
		for (const auto& [slot, width, height] : {std::tuple{padded, 64u, 32u}, std::tuple{own, 48u, 24u}})
		{
			auto* texture = dynamic_cast<CTexture*>(manager.GetTexture(slot));
			ASSERT_NE(texture, nullptr) << name;
			SSurfaceDesc desc;
			ASSERT_FALSE(Failed(texture->GetLevelDesc(0, desc))) << name;
			EXPECT_EQ(desc.width, width) << name;
			EXPECT_EQ(desc.height, height) << name;
			EXPECT_EQ(SizeOf(manager, slot), std::make_pair(48, 24)) << name;
		}
		EXPECT_EQ(manager.GetReferenceCount(first), 2) << name;
		EXPECT_EQ(manager.GetReferenceCount(second), 1) << name;
		manager.ReleaseTexture(second);
		EXPECT_EQ(manager.GetReferenceCount(second), 0) << name;
		EXPECT_EQ(manager.GetReferenceCount(first), 2) << name << ": the other slot keeps its users";
		// With its slot released, the second form must be loaded anew and not be served from the
		// other form's slot.
		const int again = load(!paddedFirst);
		EXPECT_NE(again, first) << name << ": asked for again after its release";
		manager.ReleaseTexture(again);
	}
}

// A picture is stored in its own size, so that whatever samples it over 0..1 sees all of it; sprites, which take their
// texture coordinates over sizes rounded up to powers of two, ask for it widened to them: the picture at the top left,
// the rest clear. Either way the slot keeps the picture's own size, and a reload stores it as the first load did.
TEST_F(TextureManagerTest, StoresAPictureInItsOwnSizeOrWidenedToPowersOfTwoForSprites)
{
	// Sides that are powers of two already stay as they are, 8 by 4 or 1 by 1, and others go up to
	// the next: 17 becomes 32 and 1000 becomes 1024.
	const struct
	{
		uint32_t width, height, storedWidth, storedHeight;
	} cases[] = {{6, 3, 8, 4}, {8, 4, 8, 4}, {1, 1, 1, 1}, {17, 2, 32, 2}, {5, 16, 8, 16}, {1000, 3, 1024, 4}};
	CTextureManager manager;
	manager.SetDevice(&m_Device);
	for (const auto& c : cases)
		for (const bool padded : {false, true})
		{
			// The name carries the form and the size, so every combination has its own file and
			// slot in the shared manager.
			const std::string name = std::string("gfx/") + (padded ? "sprite_" : "picture_") + std::to_string(c.width) + "x"
				+ std::to_string(c.height) + ".dds";
			m_Folder.Write(name, Dds(c.width, c.height, 0xFF204080));
			const int slot = padded ? manager.LoadPaddedTexture(name, true) : manager.LoadTexture(name, true, false);
			// The same checks run on the first load and then once more after a reload into the
			// same slot.
			for (const bool reloaded : {false, true})
			{
				if (reloaded)
					ASSERT_TRUE(manager.ReloadTexture(slot, false)) << name;
				const std::string what = name + (reloaded ? " reloaded" : "");
				auto* texture = dynamic_cast<CTexture*>(manager.GetTexture(slot));
				ASSERT_NE(texture, nullptr) << what;
				EXPECT_EQ(SizeOf(manager, slot), std::make_pair(static_cast<int>(c.width), static_cast<int>(c.height))) << what;
				const uint32_t storedWidth = padded ? c.storedWidth : c.width;
				const uint32_t storedHeight = padded ? c.storedHeight : c.height;
				SSurfaceDesc desc;
				ASSERT_FALSE(Failed(texture->GetLevelDesc(0, desc))) << what;
				EXPECT_EQ(desc.width, storedWidth) << what;
				EXPECT_EQ(desc.height, storedHeight) << what;
				SLockedRect locked;
				ASSERT_FALSE(Failed(texture->LockRect(0, locked, nullptr, 0))) << what;
				// Reads through the locked pointer, so it may be called only until UnlockRect.
				const auto texel = [&](uint32_t x, uint32_t y) {
					uint32_t argb = 0;
					std::memcpy(&argb, static_cast<const uint8_t*>(locked.bits) + static_cast<size_t>(y) * static_cast<size_t>(locked.pitch) + x * 4, 4);
					return argb;
				};
				// Counts the mismatches so that a bad picture gives one failure, not thousands.
				// For 6 by 3 stored as 8 by 4, 18 texels must have the colour and the other 14
				// must be zero.
				int wrong = 0;
				for (uint32_t y = 0; y < storedHeight; ++y)
					for (uint32_t x = 0; x < storedWidth; ++x)
						wrong += texel(x, y) != (x < c.width && y < c.height ? 0xFF204080u : 0u) ? 1 : 0;
				EXPECT_EQ(wrong, 0) << what;
				// Unlocked before the next round, which reloads this slot.
				texture->UnlockRect(0);
			}
		}
}
