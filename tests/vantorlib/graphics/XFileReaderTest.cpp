// Reading text ".x" files: meshes, materials, skins, frames and animation sets, and the files refused.

#include <gtest/gtest.h>

#include <string>

#include "XModelFixture.h"

#include "graphics/XFileReader.h"

namespace
{
// Hands the parser a pointer and a length, so text with control bytes passes through whole.
bool ParseX(const std::string& text, SXFileData& out, std::string& error)
{
	return CXFileReader::Parse(text.data(), text.size(), out, error);
}
}

TEST(XFileReader, ReadsAMeshWithItsNormalsCoordinatesAndMaterials)
{
	SXFileData file;
	std::string error;
	ASSERT_TRUE(ParseX(QUAD_X, file, error)) << error;
	ASSERT_EQ(file.root.meshes.size(), 1u);
	const SXMeshData& mesh = file.root.meshes[0];
	EXPECT_EQ(mesh.positions.size(), 4u);
	// Vertex 1 of the quad is (2, 3, 0).
	EXPECT_FLOAT_EQ(mesh.positions[1].y, 3.0f);
	// The file has a single normal that all the corners point to; the mesh must still have one for
	// each vertex, the fourth included.
	EXPECT_FLOAT_EQ(mesh.normals[3].y, 1.0f);
	// Coordinates lie flat as u, v pairs, so index 5 is the v of vertex 2, whose pair is 1, 1.
	EXPECT_FLOAT_EQ(mesh.texCoords[5], 1.0f);
	EXPECT_EQ(mesh.triangles, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
	// One material index for each triangle, not for each corner.
	EXPECT_EQ(mesh.triangleMaterials, (std::vector<uint32_t>{0, 1}));
	ASSERT_EQ(mesh.materials.size(), 2u);
	EXPECT_EQ(mesh.materials[1].textureFile, "b.tga");
	EXPECT_FLOAT_EQ(mesh.materials[1].material.diffuse.g, 0.0f);
	EXPECT_FLOAT_EQ(mesh.materials[1].material.power, 5.0f);
}

TEST(XFileReader, ReadsTheSampleFigureWithItsBonesAndSets)
{
	CGfxFolder folder;
	SXFileData file;
	ASSERT_TRUE(CXFileReader::Load("gfx/models/herald.x", file));
	ASSERT_EQ(file.root.children.size(), 1u);
	const SXFrameData& root = file.root.children[0];
	EXPECT_EQ(root.name, "Root");
	ASSERT_EQ(root.meshes.size(), 1u);
	EXPECT_EQ(root.meshes[0].skin.size(), 3u);
	EXPECT_EQ(root.meshes[0].skin[2].frameName, "Arms");
	EXPECT_EQ(root.children[0].children[0].name, "Arms");
	// The fourth row of the matrix holds the translation, so this is the bone's height above its
	// parent.
	EXPECT_FLOAT_EQ(root.children[0].transform.m[3][1], 1.2f);
	ASSERT_EQ(file.animationSets.size(), 2u);
	EXPECT_EQ(file.animationSets[1].name, "bow");
	EXPECT_EQ(file.animationSets[0].animations[0].frameName, "Arms");
	EXPECT_EQ(file.animationSets[0].animations[0].keys.size(), 3u);
	EXPECT_EQ(file.ticksPerSecond, 4800u);
}

// Counts and indices are checked against the file, and only the text form is read.
TEST(XFileReader, RefusesWhatDoesNotHold)
{
	// A mesh of three vertices that breaks off after announcing one face. The rows complete it in
	// their own ways, so a refusal is down to what they add: vertex 3, for instance, where 0 to 2
	// exist.
	const std::string mesh = "xof 0303txt 0032\nMesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; ";
	struct
	{
		const char* what;
		std::string text;
	} cases[] = {
		{"binary", "xof 0303bin 0032\n\x01\x02"},
		{"compressed", "xof 0303tzip0032\n"},
		{"no header", "Mesh M { }"},
		{"vertex beyond the mesh", mesh + "3;0,1,3;; }"},
		{"count beyond the file", "xof 0303txt 0032\nMesh M { 4000000000; }"},
		{"two-corner face", mesh + "2;0,1;; }"},
		{"material beyond the list", mesh + "3;0,1,2;; MeshMaterialList { 1; 1; 1; Material { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; } } }"},
		{"missing material", mesh + "3;0,1,2;; MeshMaterialList { 2; 1; 0; Material { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; } } }"},
		{"skin vertex beyond the mesh", mesh + "3;0,1,2;; SkinWeights { \"B\"; 1; 7; 1.0; 1;0;0;0;0;1;0;0;0;0;1;0;0;0;0;1;; } }"},
		{"unclosed", mesh + "3;0,1,2;;"},
		{"unknown key kind", "xof 0303txt 0032\nAnimationSet S { Animation { {F} AnimationKey { 7; 1; 0;3;1,1,1;;; } } }"},
	};
	for (const auto& c : cases)
	{
		SXFileData file;
		std::string error;
		EXPECT_FALSE(ParseX(c.text, file, error)) << c.what;
		// A refusal has to come with a reason.
		EXPECT_FALSE(error.empty()) << c.what;
	}
}

TEST(XFileReader, ErrorsNameTheirLine)
{
	SXFileData file;
	std::string error;
	ASSERT_FALSE(ParseX("xof 0303txt 0032\nMesh M {\n 3;\n 0;0;0;, 1;0;0;, 0;1;0;;\n 1;\n 3;0,1,9;;\n}\n", file, error));
	EXPECT_NE(error.find("line 6"), std::string::npos) << error;
}
