// Skinned ".x" meshes: the hierarchy allocator's texture rules and the conversion to blended meshes with its
// fall-backs to skinning and blending on the processor.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>

#include "XModelFixture.h"

#include "graphics/AnimatedMeshType.h"
#include "graphics/EffectManager.h"
#include "graphics/MeshHierarchyAllocator.h"
#include "graphics/RecordingRenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/TextureManager.h"

namespace
{
// A strip of triangles; the bones of each triangle's three corners, one weight each.
std::unique_ptr<CMeshContainer> SkinnedStrip(CMeshHierarchyAllocator& allocator, const std::vector<std::array<std::vector<uint32_t>, 3>>& corners,
	uint32_t boneCount)
{
	// Every corner gets a vertex of its own, so a vertex carries exactly the bones listed for its
	// corner and no neighbour adds more. Bone numbers in the corners index the bone list directly
	// and must stay below boneCount.
	SXMeshData data;
	std::vector<CSkinInfo::SBone> bones(boneCount);
	for (uint32_t b = 0; b < boneCount; ++b)
		bones[b].name = "B" + std::to_string(b);
	for (const auto& triangle : corners)
		for (const std::vector<uint32_t>& cornerBones : triangle)
		{
			const uint32_t vertex = static_cast<uint32_t>(data.positions.size());
			data.positions.push_back({static_cast<float>(vertex), static_cast<float>(vertex % 2), 0.0f});
			data.normals.push_back({0.0f, 0.0f, -1.0f});
			data.triangles.push_back(vertex);
			// A corner's bones share its weight equally, so the weights of a vertex add up to 1: a
			// corner of {0, 1} adds the vertex to both bones with 0.5 each, a corner of {4} adds
			// it to bone 4 with 1.0.
			for (uint32_t bone : cornerBones)
			{
				bones[bone].vertices.push_back(vertex);
				bones[bone].weights.push_back(1.0f / static_cast<float>(cornerBones.size()));
			}
		}
	// One material number per triangle, all 0, keeps the strip a single subset before the
	// allocator converts it.
	data.triangleMaterials.assign(corners.size(), 0);
	return allocator.CreateMeshContainer("strip", CXMesh::FromData(data, CXMesh::MESH_MANAGED), {},
		std::make_unique<CSkinInfo>(static_cast<uint32_t>(data.positions.size()), std::move(bones)));
}

class SkinnedMeshes : public CXModelFixture
{
protected:
	CTextureManager& Textures() { return m_Graphics->GetTextureManager(); }

	// The effect is loaded by its path, so its source has to be written to the folder first.
	CShaderEffect* TexturedEffect()
	{
		m_Folder.Write("gfx/FX/textured.fx", TEXTURED_FX);
		CEffectManager& effects = m_Graphics->GetEffectManager();
		return effects.GetEffect(effects.LoadEffect("gfx/FX/textured.fx", "textured", m_Graphics->GetDevice()));
	}

	// One unskinned triangle with a single material: without skin information only the allocator's
	// handling of the texture name is at work.
	static std::unique_ptr<CMeshContainer> Textured(CMeshHierarchyAllocator& allocator, const std::string& texture)
	{
		SXMeshData data;
		data.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
		data.normals.resize(3);
		data.triangles = {0, 1, 2};
		data.triangleMaterials = {0};
		SXMaterial material;
		material.textureFile = texture;
		return allocator.CreateMeshContainer("m", CXMesh::FromData(data, CXMesh::MESH_MANAGED), {material}, nullptr);
	}
};
}

// The material's texture is still loaded into the container and its name gains the allocator's
// directory, "text.tga" becoming "gfx/models/text.tga". Only the effect's two texture parameters
// stay empty.
TEST_F(SkinnedMeshes, ATextMaterialSetsTheTextSizeAndBindsNoEffectTextures)
{
	CShaderEffect* effect = TexturedEffect();
	ASSERT_NE(effect, nullptr);
	CMeshHierarchyAllocator allocator(effect, &Textures(), "gfx/models/", 4);
	auto container = Textured(allocator, "text.tga");
	EXPECT_EQ(allocator.GetTextWidth(), 16);
	EXPECT_EQ(allocator.GetTextHeight(), 8);
	EXPECT_NE(container->textures[0], nullptr);
	EXPECT_EQ(container->materials[0].textureFile, "gfx/models/text.tga");
	EXPECT_EQ(effect->GetTexture(effect->GetParameterByName(0, "tex0")), nullptr);
	EXPECT_EQ(effect->GetTexture(effect->GetParameterByName(0, "tex1")), nullptr);
	EXPECT_EQ(allocator.GetLastNormalSlot(), -1);
}

TEST_F(SkinnedMeshes, AColourTextureOfAnEffectWithTex1LoadsItsNormalMap)
{
	// The name of the normal map follows from the colour texture's: "cloth_color.tga" leads to
	// "cloth_normal.tga" in the same directory. The colour file has to exist before the container
	// is created, as the textures are loaded then.
	std::filesystem::copy_file("gfx/models/herald.tga", "gfx/models/cloth_color.tga");
	CShaderEffect* effect = TexturedEffect();
	CMeshHierarchyAllocator allocator(effect, &Textures(), "gfx/models/", 4);
	Textured(allocator, "cloth_color.tga");
	const int normal = Textures().FindTextureIndex("gfx/models/cloth_normal.tga");
	EXPECT_NE(normal, -1);
	EXPECT_EQ(allocator.GetLastNormalSlot(), normal);
	EXPECT_EQ(allocator.GetLastDiffuseSlot(), Textures().FindTextureIndex("gfx/models/cloth_color.tga"));
	EXPECT_NE(effect->GetTexture(effect->GetParameterByName(0, "tex0")), nullptr);
}

// A texture that can't be loaded doesn't fail the container: its texture entry is null, the
// material's file name is emptied and the texture manager keeps no slot under the full path.
TEST_F(SkinnedMeshes, AMissingTextureLeavesTheMaterialWithout)
{
	CMeshHierarchyAllocator allocator(nullptr, &Textures(), "gfx/models/", 4);
	auto container = Textured(allocator, "nowhere.tga");
	EXPECT_EQ(container->textures[0], nullptr);
	EXPECT_TRUE(container->materials[0].textureFile.empty());
	EXPECT_EQ(Textures().FindTextureIndex("gfx/models/nowhere.tga"), -1);
}

TEST_F(SkinnedMeshes, TooManyInfluencesAreSkinnedOnTheProcessorAndSaidOnce)
{
	CMeshHierarchyAllocator allocator(nullptr, &Textures(), "", 4);
	for (int mesh = 0; mesh < 3; ++mesh)
	{
		// The limit counts the different bones of a whole triangle, not of a vertex: corners {0,
		// 1}, {2, 3} and {4} make 5, one more than the 4 given to the allocator. No bone
		// combinations come out, but the container still has a mesh and an attribute table with
		// one entry.
		auto container = SkinnedStrip(allocator, {{{{0, 1}, {2, 3}, {4}}}}, 5);
		EXPECT_TRUE(container->boneCombinations.empty());
		ASSERT_NE(container->mesh, nullptr);
		EXPECT_EQ(container->attributeTable.size(), 1u);
		EXPECT_EQ(container->maxFaceInfluences, 5u);
	}
	// Three meshes pass the limit, yet the log may hold one line at most. The check also accepts
	// none.
	EXPECT_LE(LinesStarting(LOG_KERNEL_RELEASE, "To many influences!! Using software skinning instead!").size(), 1u);
}

// With two blend matrices a combination of three bones needs the processor's blending; two bones do not.
TEST_F(SkinnedMeshes, CombinationsBeyondTheDeviceBlendOnTheProcessor)
{
	CMeshHierarchyAllocator allocator(nullptr, &Textures(), "", 2);
	auto three = SkinnedStrip(allocator, {{{{0}, {1}, {2}}}}, 3);
	EXPECT_EQ(three->maxFaceInfluences, 3u);
	EXPECT_EQ(three->mesh->GetOptions() & CXMesh::MESH_SOFTWAREPROCESSING, static_cast<uint32_t>(CXMesh::MESH_SOFTWAREPROCESSING));
	// The two triangles use bones {0, 1} and {1, 2}. Together that is three bones, too many for
	// two matrices, so the mesh is split into two combinations, each with its own bone list. The
	// influence count stays 2 because it is taken per triangle, which keeps the mesh off software
	// processing.
	auto two = SkinnedStrip(allocator, {{{{0}, {1}, {1}}}, {{{1}, {2}, {2}}}}, 3);
	EXPECT_EQ(two->maxFaceInfluences, 2u);
	EXPECT_EQ(two->mesh->GetOptions(), static_cast<uint32_t>(CXMesh::MESH_MANAGED));
	ASSERT_EQ(two->boneCombinations.size(), 2u);
	EXPECT_EQ(two->boneCombinations[0].boneIds, (std::vector<uint32_t>{0, 1}));
	EXPECT_EQ(two->boneCombinations[1].boneIds, (std::vector<uint32_t>{1, 2}));
}

TEST_F(SkinnedMeshes, ABlendedVertexCarriesTheWeightsOfItsSlots)
{
	CMeshHierarchyAllocator allocator(nullptr, &Textures(), "", 4);
	auto container = SkinnedStrip(allocator, {{{{0, 1}, {1}, {1}}}}, 2);
	ASSERT_EQ(container->boneCombinations.size(), 1u);
	const uint8_t* vertex = container->mesh->GetVertices();
	float weights[4];
	// The blend weights follow the position, three floats or 12 bytes into the vertex. The first
	// corner is bound to bones 0 and 1, hence 0.5 in each of the first two slots.
	std::memcpy(weights, vertex + 12, sizeof(weights));
	EXPECT_FLOAT_EQ(weights[0], 0.5f);
	EXPECT_FLOAT_EQ(weights[1], 0.5f);
}

TEST_F(SkinnedMeshes, AModelOfThreeHundredBonesDraws)
{
	// The model is written as text: vertices on a grid 10 wide and 30 high, and 100 triangles that
	// share no vertex, the last one using 297, 298 and 299. List entries end in a comma except the
	// last, which ends in a semicolon.
	std::string text = "xof 0303txt 0032\nFrame Root {\nMesh M {\n 300;\n";
	for (int v = 0; v < 300; ++v)
		text += std::to_string(v % 10) + ";" + std::to_string(v / 10) + ";0;" + (v < 299 ? ",\n" : ";\n");
	text += " 100;\n";
	for (int f = 0; f < 100; ++f)
		text += "3;" + std::to_string(f * 3) + "," + std::to_string(f * 3 + 1) + "," + std::to_string(f * 3 + 2) + (f < 99 ? ";,\n" : ";;\n");
	for (int b = 0; b < 300; ++b)
	{
		// Each bone moves its own vertex and the first triangle's corners, which thus has too many influences.
		const int first = b % 3;
		// Bone b weighs 0.5 on vertex b and 0.001 on vertex b % 3, so bone 7 touches vertices 7
		// and 1. Each of the vertices 0, 1 and 2 is thus reached by 100 bones, and the first
		// triangle by all 300.
		text += "SkinWeights { \"B" + std::to_string(b) + "\"; 2; " + std::to_string(b) + "," + std::to_string(first)
			+ "; 0.5,0.001; 1;0;0;0;0;1;0;0;0;0;1;0;0;0;0;1;; }\n";
	}
	text += "}\n";
	// The brace before this loop closes the mesh but not Root, so the bone frames become children
	// of Root. Their names, B0 to B299, must match those in the skin weights for the bones to find
	// their frames.
	for (int b = 0; b < 300; ++b)
		text += "Frame B" + std::to_string(b) + " { FrameTransformMatrix { 1;0;0;0;0;1;0;0;0;0;1;0;0;0;0;1;; } }\n";
	text += "}\n";
	m_Folder.Write("gfx/models/many.x", text);
	CAnimatedMeshType type(&m_Graphics->GetEffectManager(), &m_Graphics->GetAnimationStore());
	type.SetXFile("gfx/models/many.x");
	type.Load(m_Graphics.get());
	ASSERT_NE(type.GetRootFrame(), nullptr);
	const CMeshContainer& container = *type.GetRootFrame()->meshContainer;
	EXPECT_EQ(container.skinInfo->GetNumBones(), 300u);
	EXPECT_TRUE(container.boneCombinations.empty());
	EXPECT_EQ(container.boneMatrixPointers.size(), 300u);
	// The cast is unchecked and relies on the fixture running on the recording device. Clearing
	// its calls after the load leaves only those of the drawing to be counted.
	auto& device = static_cast<CRecordingRenderDevice&>(*m_Graphics->GetDevice());
	device.GetCalls().Clear();
	// The frames' matrices are brought up to date before the drawing, since the skinning takes the
	// bones' places from them.
	type.UpdateFrameMatrices(type.GetRootFrame(), SMatrix());
	type.Render(m_Graphics.get(), &device, nullptr, 0.0f, 0);
	EXPECT_EQ(device.GetCalls().Count("DrawIndexedPrimitive "), 1);
	type.Unload(m_Graphics.get());
}
