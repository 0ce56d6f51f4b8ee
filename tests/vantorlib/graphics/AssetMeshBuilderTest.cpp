// Asset trees to meshes and animations: parts, levels, skeleton, locators, collision mesh, animation files and
// lists, and the sample models as the generator writes them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "CapturedLog.h"
#include "GfxFolder.h"
#include "TempDir.h"
#include "core/LogChannels.h"
#include "graphics/AnimationInstance.h"
#include "graphics/AnimationList.h"
#include "graphics/AnimationManager.h"
#include "graphics/AssetFile.h"
#include "graphics/AssetMeshBuilder.h"
#include "graphics/AssetNode.h"
#include "graphics/EffectManager.h"
#include "graphics/NullRenderDevice.h"
#include "graphics/Skeleton.h"
#include "graphics/TextureManager.h"

namespace
{
CAssetNode AssetTree(const std::string& text)
{
	// The parser takes the first line as a tag, so one is put in front; otherwise the first node
	// of the text would be lost.
	CAssetNode root;
	const std::string bytes = "ZEL\n" + text;
	std::string error;
	EXPECT_TRUE(ParseAssetFile(bytes.data(), bytes.size(), root, error)) << error;
	return root;
}

// Three corners and one triangle. Property lines belong to the node opened last, so this text must
// directly follow a mesh header, before the header of any child.
const char* const ASSET_TRIANGLE = "p f 9 0 0 0 1 0 0 0 1 0\ntri i 3 0 1 2\n";

// Gives each test a builder context on a null device. The context holds plain pointers to the
// device, effects and textures, which are members declared before it and so outlive it. The folder
// is declared first: it is constructed before the others and destroyed after them.
class AssetMeshBuilding : public ::testing::Test
{
protected:
	AssetMeshBuilding() : m_Device(SPresentParameters())
	{
		m_Textures.SetDevice(&m_Device);
		m_Context.device = &m_Device;
		m_Context.effects = &m_Effects;
		m_Context.textures = &m_Textures;
		m_Context.fileName = "gfx/models/probe.asset";
		m_Context.folder = "gfx/models/";
	}

	// The parts are new on each call, while the level distances go into the member, where a test
	// reads them after the build.
	std::vector<CAssetMeshPart> Build(const std::string& text)
	{
		std::vector<CAssetMeshPart> parts;
		BuildAssetMeshes(m_Context, parts, m_Distances, AssetTree(text));
		return parts;
	}

	CGfxFolder m_Folder;
	CNullRenderDevice m_Device;
	CTextureManager m_Textures;
	CEffectManager m_Effects;
	SAssetMeshContext m_Context;
	std::vector<float> m_Distances;
};
}

TEST_F(AssetMeshBuilding, CollisionMeshIsNoPart)
{
	// Four brackets make the material a child of the mesh. Its shader name alone turns the same
	// triangle from a drawn part into the collision mesh.
	const std::string text = std::string("[object]\n[[lod0]\n[[[mesh]\n") + ASSET_TRIANGLE + "[[[[material]\nshader s 1 \"Collision\"\n";
	EXPECT_TRUE(Build(text).empty());
	std::vector<float> positions;
	std::vector<uint16_t> indices;
	ExtractCollisionMesh(positions, indices, AssetTree(text), "probe");
	// Three corners of three floats.
	EXPECT_EQ(positions.size(), 9u);
	EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2}));
}

TEST_F(AssetMeshBuilding, PositionsAndTrianglesOnly)
{
	const auto parts = Build(std::string("[object]\n[[lod0]\n[[[mesh]\n") + ASSET_TRIANGLE);
	ASSERT_EQ(parts.size(), 1u);
	// Three position floats of 4 bytes. Without a material the effect stays 0, and without a "lod"
	// property the level stays -1: the digit in the node name "lod0" does not count.
	EXPECT_EQ(parts[0].stride, 12);
	EXPECT_EQ(parts[0].components, 1);
	EXPECT_EQ(parts[0].vertexCount, 3);
	EXPECT_EQ(parts[0].triangleCount, 1);
	EXPECT_EQ(parts[0].effect, 0);
	EXPECT_EQ(parts[0].lod, -1);
	EXPECT_FALSE(parts[0].skin);
}

TEST_F(AssetMeshBuilding, ShortSecondTextureSetIsLoggedOnceWithTheFile)
{
	CCapturedLog log;
	// The first set has three coordinate pairs for the three vertices, the second only one.
	const auto parts = Build(std::string("[object]\n[[lod0]\n[[[mesh]\n") + ASSET_TRIANGLE + "u0 f 6 0 0 1 0 0 1\nu1 f 2 0 0\n");
	const auto errors = log.On(LOG_VANTOR_ERROR);
	ASSERT_EQ(errors.size(), 1u);
	EXPECT_EQ(errors[0], "Bad zel mesh uv0 and uv1 differ in size: gfx/models/probe.asset\n");
	// The part is built in spite of the error and still has room for both sets: 12 bytes of
	// position and twice 8 of coordinates.
	EXPECT_EQ(parts[0].stride, 28);
}

TEST_F(AssetMeshBuilding, TechniqueNamesFollowTheSkin)
{
	// The text ends inside the material, so a skin header with four brackets put after it becomes
	// a second child of the same mesh.
	const std::string mesh = std::string("[[[mesh]\n") + ASSET_TRIANGLE + "[[[[material]\nshader s 1 \"Plain\"\n";
	// The skin gives four joint indices and four weights for each of the three vertices: vertex 0
	// hangs wholly on joint 0, the other two on joint 1. Only the second level has a skin, so only
	// its technique name gets the suffix.
	const auto parts = Build("[object]\n[[lod0]\nlod i 1 0\n" + mesh + "[[lod1]\nlod i 1 1\n" + mesh
		+ "[[[[skin]\nix i 12 0 0 0 0 1 0 0 0 1 0 0 0\nw f 12 1 0 0 0 1 0 0 0 1 0 0 0\n");
	ASSERT_EQ(parts.size(), 2u);
	EXPECT_EQ(parts[0].techniqueName, "Plain");
	EXPECT_EQ(parts[1].techniqueName, "PlainSkinned");
	EXPECT_GE(parts[0].effect, 1);
	// The same shader name must lead to two effects, since the skinned technique needs the bones
	// that the plain one lacks.
	EXPECT_NE(parts[0].effect, parts[1].effect);
	EXPECT_NE(parts[1].technique, 0);
	EXPECT_NE(parts[1].bones, 0);
	EXPECT_TRUE(parts[1].skin);
	// The material names no texture, which reads as -1.
	EXPECT_EQ(parts[0].diffuse, -1);
	EXPECT_EQ(parts[1].lod, 1);
}

TEST_F(AssetMeshBuilding, SecondLevelDistancesAreKept)
{
	// Both objects give distances. The later list replaces the earlier one instead of being
	// appended, which would give five values.
	Build("[object]\nloddist f 2 1 2\n[object]\nloddist f 3 5 6 7\n");
	EXPECT_EQ(m_Distances, (std::vector<float>{5, 6, 7}));
}

TEST_F(AssetMeshBuilding, TriangleNamingNoVertexRefusesTheMesh)
{
	CCapturedLog log;
	// Three vertices allow the indices 0 to 2, so the 3 is out of range.
	const auto parts = Build("[object]\n[[lod0]\n[[[mesh]\np f 9 0 0 0 1 0 0 0 1 0\ntri i 3 0 1 3\n");
	// The part keeps its place in the list but has no vertex buffer and no triangles, so code that
	// walks the parts must cope with an empty one.
	ASSERT_EQ(parts.size(), 1u);
	EXPECT_FALSE(parts[0].vertices);
	EXPECT_EQ(parts[0].triangleCount, 0);
	EXPECT_EQ(log.CountOn(LOG_VANTOR_ERROR), 1u);
}

TEST(AssetSkeleton, JointsLocatorsAndRefusedSizes)
{
	// The twelve numbers of "tx" are a 3 by 3 matrix followed by a translation, so the arm has (0,
	// -2, 0). A joint names its parent by index with -1 for none, whereas a locator names its
	// joint by text.
	const CAssetNode root = AssetTree("[object]\n[[figure]\n[[[skeleton]\n[[[[hip]\ntx f 12 1 0 0 0 1 0 0 0 1 0 -1 0\nix i 1 0\npa i 1 -1\n"
									  "[[[[arm]\ntx f 12 1 0 0 0 1 0 0 0 1 0 -2 0\nix i 1 1\npa i 1 0\n[locator]\n[[hand]\np f 3 1 2 3\nq f 4 0 0 0 1\n"
									  "pa s 1 \"arm\"\n[[flag]\np f 3 0 0 0\n");
	const std::unique_ptr<CSkeleton> skeleton = ConvertSkeleton(root, "probe");
	ASSERT_NE(skeleton, nullptr);
	EXPECT_EQ(skeleton->GetJointCount(), 2);
	EXPECT_EQ(skeleton->GetJoint(0).parent, SSkeletonJoint::NO_PARENT);
	EXPECT_EQ(skeleton->GetJoint(1).parent, 0);
	// As three rows of four the translation is the last column, so index 7 is its y in row 1.
	EXPECT_FLOAT_EQ(skeleton->GetInverseBindRows(1)[7], -2.0f);
	std::vector<CAssetLocator> locators;
	ConvertLocators(skeleton.get(), locators, root);
	ASSERT_EQ(locators.size(), 2u);
	// The name "arm" is resolved to joint 1; the flag names no joint and gets -1.
	EXPECT_EQ(locators[0].parent, 1);
	EXPECT_EQ(locators[1].parent, -1);

	std::string joints = "[object]\n[[figure]\n[[[skeleton]\n";
	// The loop runs to the limit itself and so writes one joint more than a skeleton may have.
	for (int j = 0; j <= MAX_SKINNED_JOINTS; ++j)
		joints += "[[[[j" + std::to_string(j) + "]\n";
	CCapturedLog log;
	EXPECT_EQ(ConvertSkeleton(AssetTree(joints), "big.asset"), nullptr);
	EXPECT_EQ(log.CountOn(LOG_VANTOR_ERROR), 1u);
}

TEST(AssetAnimation, WithoutChannelsIsEmpty)
{
	CAnimationManager manager;
	CCapturedLog log;
	// The root's "sa" names no channel, so the joint would rest in its default pose in both
	// frames. Such an animation is refused and must not stay registered in the manager either.
	const CAssetNode root = AssetTree("[info]\nfps f 1 10\nsa i 1 2\nj i 1 1\n[[root]\nsa s 1 \"\"\nt f 3 0 0 0\nq f 4 0 0 0 1\ns f 1 1\n"
									  "[samples]\n");
	EXPECT_EQ(ConvertAnimation(manager, "still", root, "still.anim"), nullptr);
	EXPECT_EQ(log.On(LOG_VANTOR_ERROR), (std::vector<std::string>{"Empty animation: still\n"}));
	EXPECT_EQ(manager.FindAnimation("still"), nullptr);
}

TEST(AssetAnimation, TranslationAndRotationOnlyKeepTheDefaultScale)
{
	CAnimationManager manager;
	// The arm animates "tq" only. Its scale of 3 and the samples' scale stream of 9 differ, so the
	// result tells which of them was used.
	const CAssetNode root = AssetTree("[info]\nfps f 1 1\nsa i 1 2\nj i 1 2\n[[root]\nsa s 1 \"\"\nt f 3 0 0 0\nq f 4 0 0 0 1\ns f 1 1\n"
									  "[[arm]\nsa s 1 \"tq\"\nt f 3 0 0 0\nq f 4 0 0 0 1\ns f 1 3\n"
									  "[samples]\nt f 6 0 0 0 2 0 0\nq f 8 0 0 0 1 0 0 0 1\ns f 2 9 9\n");
	const CAnimation* animation = ConvertAnimation(manager, "reach", root, "reach.anim");
	ASSERT_NE(animation, nullptr);
	EXPECT_EQ(animation->GetChannels(1), CAnimation::CHANNEL_TRANSLATION | CAnimation::CHANNEL_ROTATION);
	std::vector<SSkeletonJoint> joints(2);
	// Ones on the diagonal of the 3 by 3 part, as in "tx", make each inverse bind an identity
	// without translation.
	for (SSkeletonJoint& joint : joints)
		joint.inverseBind[0] = joint.inverseBind[4] = joint.inverseBind[8] = 1.0f;
	joints[1].parent = 0;
	const CSkeleton skeleton(joints);
	CAnimationInstance* instance = manager.CreateInstance(skeleton);
	instance->SetAnimation(animation);
	manager.Advance(0.5);
	// At one frame a second, 0.5 seconds lie halfway between the x positions 0 and 2, which gives
	// 1 in the last column. The first entry is the default scale of 3, not the 9 from the stream.
	EXPECT_FLOAT_EQ(instance->GetLocalMatrix(1)[0], 3.0f);
	EXPECT_FLOAT_EQ(instance->GetLocalMatrix(1)[3], 1.0f);
}

TEST(AssetAnimation, StreamsShorterThanTheFramesAreRefused)
{
	CAnimationManager manager;
	CCapturedLog log;
	// Two billion frames are announced but the translation stream holds one. The length must be
	// checked against the stream before frames are made.
	const CAssetNode root = AssetTree("[info]\nfps f 1 1\nsa i 1 2000000000\nj i 1 1\n[[root]\nsa s 1 \"t\"\nt f 3 0 0 0\nq f 4 0 0 0 1\n"
									  "s f 1 1\n[samples]\nt f 3 0 0 0\n");
	EXPECT_EQ(ConvertAnimation(manager, "long", root, "long.anim"), nullptr);
	EXPECT_EQ(log.CountOn(LOG_VANTOR_ERROR), 1u);
}

TEST(SampleModels, AnimationListsLoadWithoutErrors)
{
	CGfxFolder folder;
	CAnimationManager manager;
	// Set up before the lists are loaded, so that errors logged while loading are counted.
	CCapturedLog log;
	EXPECT_EQ(CAnimationList::LoadFolder(manager, "gfx/models/animations"), 2);
	EXPECT_EQ(log.CountOn(LOG_VANTOR_ERROR), 0u);
	ASSERT_NE(manager.FindAnimation("soldier_walk"), nullptr);
	EXPECT_EQ(manager.FindAnimation("soldier_walk")->GetJointCount(), 3);
	EXPECT_EQ(manager.FindAnimation("soldier_idle")->GetFrameCount(), 5);
}

TEST(SampleModels, TextAndBinaryTowersGiveEqualTrees)
{
	CGfxFolder folder;
	CAssetNode text;
	CAssetNode binary;
	ASSERT_TRUE(LoadAssetFile("gfx/models/tower.asset", text));
	ASSERT_TRUE(LoadAssetFile("gfx/models/tower_binary.asset", binary));
	// A std::function, because the lambda has to call itself for the children. A fatal check
	// inside it ends only the call for that pair of nodes; the walk goes on with the next sibling,
	// so one run can report several differences.
	std::function<void(const CAssetNode&, const CAssetNode&)> same = [&](const CAssetNode& a, const CAssetNode& b) {
		ASSERT_EQ(a.GetName(), b.GetName());
		// The sizes are compared fatally, since the loop uses one index for both lists.
		ASSERT_EQ(a.GetProperties().size(), b.GetProperties().size()) << a.GetName();
		for (size_t i = 0; i < a.GetProperties().size(); ++i)
		{
			const CAssetProperty& p = a.GetProperties()[i];
			const CAssetProperty& q = b.GetProperties()[i];
			ASSERT_EQ(p.GetName(), q.GetName());
			ASSERT_EQ(p.GetKind(), q.GetKind()) << p.GetName();
			ASSERT_EQ(p.GetCount(), q.GetCount()) << p.GetName();
			for (int32_t v = 0; v < p.GetCount(); ++v)
			{
				// The kinds were found equal above, so the accessor that works for one property
				// works for the other.
				if (p.GetFloats() != nullptr)
					EXPECT_EQ(p.GetFloats()[v], q.GetFloats()[v]) << p.GetName();
				else if (p.GetInts() != nullptr)
					EXPECT_EQ(p.GetInts()[v], q.GetInts()[v]) << p.GetName();
				else
					EXPECT_STREQ(p.GetText(v), q.GetText(v));
			}
		}
		ASSERT_EQ(a.GetChildren().size(), b.GetChildren().size()) << a.GetName();
		for (size_t i = 0; i < a.GetChildren().size(); ++i)
			same(a.GetChildren()[i], b.GetChildren()[i]);
	};
	same(text, binary);
	// Two empty trees would also compare equal, so the comparison counts only if there was
	// something in them.
	EXPECT_FALSE(text.IsEmpty());
}

TEST(SampleModels, GeneratorWritesTheCommittedFiles)
{
	CTempDir out;
	// The paths stand in single quotes for the shell because they may contain blanks.
	const std::string command = std::string("python3 '") + TALVORA_SOURCE_DIR + "/tools/make_models.py' '" + out.Str() + "' > /dev/null 2>&1";
	// Needs python3 on the search path; any other exit status ends the test before the comparison.
	ASSERT_EQ(std::system(command.c_str()), 0);
	const std::filesystem::path committed = std::filesystem::path(TALVORA_DATA_DIR) / "gfx/models";
	// Read as binary so that line ends are not translated. A file that cannot be opened gives an
	// empty string, so a committed file that is absent differs from a generated one with content.
	auto read = [](const std::filesystem::path& path) {
		std::ifstream in(path, std::ios::binary);
		std::ostringstream bytes;
		bytes << in.rdbuf();
		return bytes.str();
	};
	int files = 0;
	for (const auto& entry : std::filesystem::recursive_directory_iterator(out.Path()))
	{
		if (!entry.is_regular_file())
			continue;
		const std::filesystem::path relative = std::filesystem::relative(entry.path(), out.Path());
		EXPECT_EQ(read(entry.path()), read(committed / relative)) << relative;
		++files;
	}
	// The loop above runs over the generated files, so an empty output would pass without this
	// count. It has to be changed along with the set of files the generator writes.
	EXPECT_EQ(files, 200);
}
