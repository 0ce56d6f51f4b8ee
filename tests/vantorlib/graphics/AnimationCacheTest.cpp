// The binary cache of mesh animations: its bytes, what reads back, and what is refused.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "graphics/AnimationCache.h"
#include "graphics/MeshAnimation.h"

namespace
{
// Two frames of one triangle (18 vertex floats), the locator "muzzle" at x = 5, speed 25, effects from frame 1.
void FillCacheSample(CMeshAnimation& animation)
{
	// Frame 1 differs from frame 0 in its vertices and in the locator's x, so frames swapped or
	// written twice show up in the comparisons.
	animation.SetSpeed(25.0f);
	animation.SetEffectStartFrame(1);
	animation.SetTextureFile("gun.tga");
	for (int i = 0; i < 2; ++i)
	{
		auto frame = std::make_unique<CMeshAnimationFrame>();
		frame->SetIndices({0, 1, 2});
		frame->SetTriangleCount(1);
		std::vector<float> vertices(18);
		// Frame 0 gets the values 0 to 17, frame 1 the values 100 to 117.
		for (size_t k = 0; k < vertices.size(); ++k)
			vertices[k] = static_cast<float>(i * 100 + static_cast<int>(k));
		frame->SetVertices(vertices);
		SMatrix muzzle;
		muzzle.m[3][0] = 5.0f + static_cast<float>(i);
		// An entry off the diagonal whose mirror m[2][1] is left alone, so that a transposed
		// matrix can be told from a straight one.
		muzzle.m[1][2] = 0.5f;
		frame->SetLocator("muzzle", muzzle);
		animation.AddFrame(std::move(frame));
	}
}

std::string CacheBytesOf(const CMeshAnimation& animation)
{
	std::string bytes;
	// A failed encode is recorded but does not stop the test; the caller then goes on with
	// whatever the string holds.
	EXPECT_TRUE(EncodeAnimationCache(animation, bytes));
	return bytes;
}

bool DecodeCacheBytes(CMeshAnimation& animation, const std::string& bytes)
{
	std::string error;
	return DecodeAnimationCache(animation, bytes.data(), bytes.size(), error);
}
}

TEST(AnimationCache, SampleHasTheFormatsSizeAndReadsBackEqual)
{
	CMeshAnimation animation;
	FillCacheSample(animation);
	const std::string bytes = CacheBytesOf(animation);
	const size_t textureLength = 7;
	// The header takes 24 bytes, the name with its NUL 8, three 16-bit indices 6, the locator name
	// count 2 and "muzzle" with length and NUL 9. Each frame adds a matrix count, 16 floats, a
	// float count and 18 floats, 140 bytes, so the sum is 49 + 2 * 140 = 329.
	EXPECT_EQ(bytes.size(), 10 + 14 + (textureLength + 1) + 6 + 2 + (2 + 6 + 1) + 2 * (2 + 64 + 2 + 72));
	CMeshAnimation copy;
	// Fatal, because the loop below reads the decoded frames by index.
	ASSERT_TRUE(DecodeCacheBytes(copy, bytes));
	EXPECT_FLOAT_EQ(copy.GetSpeed(), 25.0f);
	EXPECT_EQ(copy.GetEffectStartFrame(), 1);
	EXPECT_EQ(copy.GetTextureFile(), "gun.tga");
	ASSERT_EQ(copy.GetFrames().size(), 2u);
	for (size_t i = 0; i < 2; ++i)
	{
		const CMeshAnimationFrame& read = *copy.GetFrames()[i];
		const CMeshAnimationFrame& written = *animation.GetFrames()[i];
		EXPECT_EQ(read.GetIndices(), (std::vector<uint16_t>{0, 1, 2}));
		EXPECT_EQ(read.GetTriangleCount(), 1);
		EXPECT_EQ(read.GetVertices(), written.GetVertices());
		ASSERT_EQ(read.GetLocators().size(), 1u);
		EXPECT_EQ(std::memcmp(&read.GetLocators().at("muzzle"), &written.GetLocators().at("muzzle"), sizeof(SMatrix)), 0);
	}
}

TEST(AnimationCache, MatricesAreStoredColumnByColumn)
{
	CMeshAnimation animation;
	FillCacheSample(animation);
	const std::string bytes = CacheBytesOf(animation);
	// The first frame's matrix follows the header, the name "gun.tga", the indices, the names and the matrix count.
	const size_t matrixStart = 24 + 8 + 6 + (2 + 2 + 6 + 1) + 2;
	float stored[16];
	// The matrix starts at byte 51, which is not aligned for a float, so it is copied out instead
	// of read in place.
	std::memcpy(stored, bytes.data() + matrixStart, sizeof(stored));
	// Column by column, m[row][column] lands at column * 4 + row: m[3][0] at 3 and m[1][2] at 2 *
	// 4 + 1 = 9. Row by row they would be at 12 and 6.
	EXPECT_FLOAT_EQ(stored[3], 5.0f);
	EXPECT_FLOAT_EQ(stored[9], 0.5f);
}

TEST(AnimationCache, AnimationWithoutFramesHoldsTheHeaderTheNameAndNoLocators)
{
	CMeshAnimation animation;
	animation.SetTextureFile("a.tga");
	const std::string bytes = CacheBytesOf(animation);
	EXPECT_EQ(bytes.size(), 24u + 6u + 2u);
	// The length is given because a string made from the literal alone would end before the NUL.
	EXPECT_EQ(bytes.substr(24, 6), std::string("a.tga\0", 6));
	// With no frame there are no indices either: the name is followed directly by a locator name
	// count of zero.
	EXPECT_EQ(bytes.substr(30), std::string("\0\0", 2));
	CMeshAnimation copy;
	ASSERT_TRUE(DecodeCacheBytes(copy, bytes));
	EXPECT_TRUE(copy.GetFrames().empty());
	EXPECT_EQ(copy.GetTextureFile(), "a.tga");
}

TEST(AnimationCache, ForeignHeadersAreRefusedAndLeaveTheAnimationAlone)
{
	CMeshAnimation animation;
	FillCacheSample(animation);
	const std::string good = CacheBytesOf(animation);
	// Each case changes a single byte of a good cache: the magic with its NUL fills offsets 0 to 5
	// and the version starts at 6.
	struct
	{
		size_t offset;
		char byte;
		const char* what;
	} cases[] = {{6, '\0', "version bytes 00 00 04 00"}, {5, 'X', "magic without its NUL"}, {0, 'z', "magic in other letters"}};
	for (const auto& c : cases)
	{
		std::string bad = good;
		bad[c.offset] = c.byte;
		CMeshAnimation target;
		// The sample's own speed is 25, so a decoder that stored fields before refusing the header
		// would change this 3.
		target.SetSpeed(3.0f);
		std::string error;
		EXPECT_FALSE(DecodeAnimationCache(target, bad.data(), bad.size(), error)) << c.what;
		EXPECT_FALSE(error.empty()) << c.what;
		EXPECT_FLOAT_EQ(target.GetSpeed(), 3.0f) << c.what;
		EXPECT_TRUE(target.GetFrames().empty()) << c.what;
	}
}

TEST(AnimationCache, EveryCacheCutShortIsRefusedWithoutReadingPastItsEnd)
{
	CMeshAnimation animation;
	FillCacheSample(animation);
	const std::string good = CacheBytesOf(animation);
	// Tries the 329 lengths from 0 to 328. At 189 bytes the first frame is complete, yet the
	// target must still hold no frame, so nothing may be handed over before the whole cache has
	// been read.
	for (size_t length = 0; length < good.size(); ++length)
	{
		// A copy of exactly that many bytes, so that a read past the end shows under the sanitizers.
		const std::unique_ptr<char[]> cut(new char[length + 1]);
		std::memcpy(cut.get(), good.data(), length);
		CMeshAnimation target;
		std::string error;
		EXPECT_FALSE(DecodeAnimationCache(target, cut.get(), length, error)) << length;
		EXPECT_TRUE(target.GetFrames().empty()) << length;
	}
}

TEST(AnimationCache, CountsBeyondTheBytesAreRefused)
{
	CMeshAnimation animation;
	FillCacheSample(animation);
	const std::string good = CacheBytesOf(animation);
	struct
	{
		size_t offset;
		const char* what;
	} cases[] = {{10, "frame count"}, {12, "index count"}, {22, "texture name length"}, {38, "locator name count"}};
	for (const auto& c : cases)
	{
		std::string bad = good;
		// Two bytes of FF give a 16-bit count of 65535 in either byte order, far more than the 329
		// bytes can hold.
		bad[c.offset] = '\xFF';
		bad[c.offset + 1] = '\xFF';
		CMeshAnimation target;
		EXPECT_FALSE(DecodeCacheBytes(target, bad)) << c.what;
	}
}

TEST(AnimationCache, AnimationsBeyondTheFormatsLimitsAreNotCached)
{
	CMeshAnimation tooManyFloats;
	auto frame = std::make_unique<CMeshAnimationFrame>();
	// One float more than a 16-bit count can express.
	frame->SetVertices(std::vector<float>(65536));
	tooManyFloats.AddFrame(std::move(frame));
	CMeshAnimation extraLocator;
	FillCacheSample(extraLocator);
	// The locator names are stored once for the whole animation and the frames hold only matrices,
	// so a name that frame 0 lacks has no place in the format.
	extraLocator.GetFrames()[1]->SetLocator("breech", SMatrix());
	// A refused encode must leave the caller's string as it was, which the last check confirms for
	// both animations.
	std::string bytes = "untouched";
	EXPECT_FALSE(EncodeAnimationCache(tooManyFloats, bytes));
	EXPECT_FALSE(EncodeAnimationCache(extraLocator, bytes));
	EXPECT_EQ(bytes, "untouched");
}
