// Mesh animations read from and written to the data language.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MemoryWriter.h"
#include "graphics/MeshAnimation.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

namespace
{
// Reads the animation from the text as the animated type does: the first statement opens its block.
std::unique_ptr<CScriptReader> ReadMeshAnimation(CMeshAnimation& animation, const std::string& text)
{
	auto reader = std::make_unique<CScriptReader>(new CTextLexer(std::string_view(text), "test.mesh"), "UNNAMED_SESSION", true);
	EXPECT_TRUE(reader->ReadStatement());
	animation.Read(*reader);
	// The reader goes back to the caller because it keeps the first problem met while reading,
	// which some tests check afterwards.
	return reader;
}

// The reference points into the animation's own frame list, so it may be used only while the
// animation lives and keeps its frames.
const CMeshAnimationFrame& OnlyMeshFrame(const CMeshAnimation& animation)
{
	EXPECT_EQ(animation.GetFrames().size(), 1u);
	return *animation.GetFrames().front();
}

// Collects the names in the order the container yields them, so a caller can check the order as
// well as the names.
std::vector<std::string> FrameLocatorNames(const CMeshAnimationFrame& frame)
{
	std::vector<std::string> names;
	for (const auto& [name, matrix] : frame.GetLocators())
		names.push_back(name);
	return names;
}

const char* const LOCATOR_IDENTITY = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";
}

// The text gives "head" before "hand", yet "hand" comes out first because 'a' sorts before 'e'.
// The last matrix has no name of its own, so it falls to the name still current, "hand", and 7 8 9
// give way to 3 4 5.
TEST(MeshAnimation, LocatorsComeOutInByteOrderAndALaterMatrixReplaces)
{
	CMeshAnimation animation;
	const std::string text = std::string("a = { frame = { locatorname = head locatormatrix = { ") + LOCATOR_IDENTITY
		+ " } locatorname = hand locatormatrix = { 1 0 0 0 0 1 0 0 0 0 1 0 7 8 9 1 }"
		  " locatormatrix = { 2 0 0 0 0 2 0 0 0 0 2 0 3 4 5 1 } } }";
	ReadMeshAnimation(animation, text);
	const CMeshAnimationFrame& frame = OnlyMeshFrame(animation);
	EXPECT_EQ(FrameLocatorNames(frame), (std::vector<std::string>{"hand", "head"}));
	const SMatrix& hand = frame.GetLocators().at("hand");
	EXPECT_FLOAT_EQ(hand.m[0][0], 2.0f);
	// Numbers fill the matrix row by row, so the thirteenth lands in m[3][0] and the fifteenth in
	// m[3][2].
	EXPECT_FLOAT_EQ(hand.m[3][0], 3.0f);
	EXPECT_FLOAT_EQ(hand.m[3][2], 5.0f);
}

TEST(MeshAnimation, AMatrixBeforeAnyNameGoesUnderTheEmptyNameAndMissingNumbersAreZero)
{
	CMeshAnimation animation;
	ReadMeshAnimation(animation, "a = { frame = { locatormatrix = { 1 2 3 } } }");
	const CMeshAnimationFrame& frame = OnlyMeshFrame(animation);
	ASSERT_EQ(FrameLocatorNames(frame), (std::vector<std::string>{""}));
	const SMatrix& matrix = frame.GetLocators().at("");
	EXPECT_FLOAT_EQ(matrix.m[0][2], 3.0f);
	EXPECT_FLOAT_EQ(matrix.m[0][3], 0.0f);
	// An identity matrix would have 1 here, so the zero shows that unread places are not filled
	// from an identity.
	EXPECT_FLOAT_EQ(matrix.m[3][3], 0.0f);
}

TEST(MeshAnimation, IndicesKeepTheirLowSixteenBitsAndAWordIsMalformedZero)
{
	CMeshAnimation animation;
	auto reader = ReadMeshAnimation(animation, "a = { frame = { indices = { 65537 x 7 } } }");
	// 65537 is 0x10001, whose low sixteen bits are 1. The word still takes up a place as 0, so 7
	// stays the third index.
	EXPECT_EQ(OnlyMeshFrame(animation).GetIndices(), (std::vector<uint16_t>{1, 0, 7}));
	EXPECT_NE(reader->GetFirstProblem().find("Malformed"), std::string::npos) << reader->GetFirstProblem();
}

TEST(MeshAnimation, DeclaredFrameCountIsNotCheckedAgainstTheFrames)
{
	CMeshAnimation animation;
	ReadMeshAnimation(animation, "a = { frames = 3 frame = { } frame = { } frame = { } frame = { } frame = { } }");
	EXPECT_EQ(animation.GetDeclaredFrameCount(), 3);
	EXPECT_EQ(animation.GetFrames().size(), 5u);
}

TEST(MeshAnimation, ZelaBlockReadsIntoTheSameFrame)
{
	CMeshAnimation animation;
	// The triangle count stands before the inner block and the stance after it, so this also
	// checks that the block neither resets the frame nor ends it early.
	ReadMeshAnimation(animation, "a = { frame = { noOfTriangles = 1 zela = { noOfVertices = 3 vertices = { 1 2 3 } } stance = 2 } }");
	const CMeshAnimationFrame& frame = OnlyMeshFrame(animation);
	EXPECT_EQ(frame.GetTriangleCount(), 1);
	EXPECT_EQ(frame.GetVertexCount(), 3);
	EXPECT_EQ(frame.GetVertices(), (std::vector<float>{1, 2, 3}));
	EXPECT_EQ(frame.GetStance(), 2);
}

// Two different stances are involved: the animation's text "fire" is lost, while the frame's
// number 3 survives.
TEST(MeshAnimation, WritingLosesSpeedStanceEffectStartFrameAndLocators)
{
	CMeshAnimation original;
	// Every value expected to be lost is given as something other than zero or empty, so a default
	// in the copy shows that it was not carried over.
	ReadMeshAnimation(original, std::string("a = { speed = 25 version = 2.5 versionName = \"first cut\" frames = 1 stance = \"fire\""
											" EffectStartFrame = 4 textureFile = \"gfx/models/x.tga\" frame = { noOfTriangles = 1 noOfVertices = 1 stance = 3"
											" indices = { 0 1 2 } vertices = { 0.5 -1 2 0 0 1 0 0.25 0.75 } locatorname = muzzle locatormatrix = { ")
											+ LOCATOR_IDENTITY + " } } }");
	CMemoryWriter memory;
	// Writes a named block, the form ReadMeshAnimation expects, so the bytes can be read straight
	// back.
	memory.Writer().WriteNamedObject("animation", original);
	CMeshAnimation copy;
	auto reader = ReadMeshAnimation(copy, memory.Bytes());
	// An empty problem text means the reader accepted everything the writer produced.
	EXPECT_EQ(reader->GetFirstProblem(), "");
	EXPECT_FLOAT_EQ(copy.GetVersion(), 2.5f);
	EXPECT_EQ(copy.GetVersionName(), "first cut");
	EXPECT_EQ(copy.GetDeclaredFrameCount(), 1);
	EXPECT_EQ(copy.GetTextureFile(), "gfx/models/x.tga");
	const CMeshAnimationFrame& frame = OnlyMeshFrame(copy);
	const CMeshAnimationFrame& before = *original.GetFrames().front();
	EXPECT_EQ(frame.GetIndices(), before.GetIndices());
	EXPECT_EQ(frame.GetVertices(), before.GetVertices());
	EXPECT_EQ(frame.GetTriangleCount(), 1);
	EXPECT_EQ(frame.GetStance(), 3);
	EXPECT_FLOAT_EQ(copy.GetSpeed(), 0.0f);
	EXPECT_EQ(copy.GetStance(), "");
	EXPECT_EQ(copy.GetEffectStartFrame(), 0);
	EXPECT_TRUE(frame.GetLocators().empty());
}

TEST(MeshAnimation, ClearingDropsTheFramesAndTheEffectStartFrame)
{
	CMeshAnimation animation;
	ReadMeshAnimation(animation, "a = { EffectStartFrame = 2 frame = { } }");
	animation.ClearFrames();
	EXPECT_TRUE(animation.GetFrames().empty());
	// The text set 2, so the zero comes from clearing.
	EXPECT_EQ(animation.GetEffectStartFrame(), 0);
}
