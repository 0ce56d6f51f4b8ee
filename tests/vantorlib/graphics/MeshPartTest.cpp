#include "GfxFolder.h"
#include "GraphicsFixture.h"

#include <filesystem>
#include <set>

#include "core/NullSystemInterface.h"
#include "graphics/Color.h"
#include "graphics/EffectCompiler.h"
#include "graphics/MeshPart.h"
#include "graphics/RecordingRenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/XFileReader.h"
#include "graphics/XMesh.h"

namespace
{
	// A system interface that finds on disc only the files it was told of.
	class CListedFiles : public CNullSystemInterface
	{
	public:
		bool FileExists(const std::string& path) override { return m_Files.count(path) != 0; }
		std::set<std::string> m_Files;
	};

	class MeshParts : public CGraphicsFixture
	{
	protected:
		void SetUp() override
		{
			CGraphicsFixture::SetUp();
			ASSERT_TRUE(m_Folder.IsStarted());
			m_Files = new CListedFiles;
			SetSystemInterface(m_Files);
			MakeGraphics();
			const float vertices[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
			m_Mesh = CXMesh::FromTriangles(CXMesh::MESH_MANAGED, FVF_XYZ, vertices, 3, {0, 1, 2}, {0});
			ASSERT_NE(m_Mesh, nullptr);
			SetIdentity(m_Context.world);
			SetIdentity(m_Context.view);
			SetIdentity(m_Context.projection);
		}

		void TearDown() override
		{
			m_Mesh.reset();
			m_Effects.clear();
			CGraphicsFixture::TearDown();
			DestroySystemInterface();
		}

		CRecordingRenderDevice& Device() { return *static_cast<CRecordingRenderDevice*>(m_Graphics->GetDevice()); }
		CTextureManager& Textures() { return m_Graphics->GetTextureManager(); }

		// An effect with the samplers named and a technique of that many passes.
		CShaderEffect* Effect(const std::vector<std::string>& samplers, int passes = 1)
		{
			std::string text = "parameters { mat4 WorldMatrix; ";
			for (const std::string& sampler : samplers)
				text += "sampler2D " + sampler + " { MinFilter = Linear; } ";
			text += "}\nvertex { vec4 V() { return WorldMatrix * vantor_Position; } }\nfragment { vec4 F() { return vec4(1.0); } }\n"
					"technique drawn {";
			for (int pass = 0; pass < passes; ++pass)
				text += " pass { vertex = V; fragment = F; }";
			text += " }\n";
			CResourceRef<CShaderEffect> effect;
			std::string messages;
			EXPECT_FALSE(Failed(CEffectCompiler::CreateEffect(&Device(), "part.fx", text, nullptr, nullptr, effect, messages))) << messages;
			return m_Effects.emplace_back(std::move(effect)).Get();
		}

		// A part of the mesh whose material names the texture.
		std::unique_ptr<CMeshPart> Part(const std::string& texture, CShaderEffect* effect)
		{
			SXMaterial material;
			material.textureFile = texture;
			if (effect == nullptr)
				return std::make_unique<CMeshPart>(m_Mesh.get(), 0, material, &Textures(), "gfx/models/");
			return std::make_unique<CMeshPart>(m_Mesh.get(), 0, material, &Textures(), effect, 1, "gfx/models/");
		}

		// Writes a texture under the name in the program folder.
		void WriteTexture(const std::string& name)
		{
			std::filesystem::copy_file("gfx/white.tga", name, std::filesystem::copy_options::overwrite_existing);
		}

		CGfxFolder m_Folder;
		CListedFiles* m_Files = nullptr;
		std::unique_ptr<CXMesh> m_Mesh;
		std::vector<CResourceRef<CShaderEffect>> m_Effects;
		SRenderContext m_Context;
	};
}

// A material without texture leaves every slot empty, and the effect draw hands the effect no textures.
TEST_F(MeshParts, WithoutTextureEverySlotIsEmptyAndNoTextureIsBound)
{
	CShaderEffect* effect = Effect({"tex0", "tex1"});
	std::unique_ptr<CMeshPart> part = Part("", effect);
	for (int stage = 0; stage < CMeshPart::TEXTURE_SLOTS; ++stage)
		EXPECT_EQ(part->GetTextureSlot(stage), -1) << stage;
	CMeshPart::RenderWithEffect(*m_Graphics, m_Context, *part, CColor(), true);
	EXPECT_EQ(effect->GetTexture(effect->GetParameterByName(0, "tex0")), nullptr);
	EXPECT_EQ(effect->GetTexture(effect->GetParameterByName(0, "tex1")), nullptr);
	EXPECT_EQ(Device().GetCalls().Count("DrawIndexedPrimitive"), 1);
}

// The normal map: a texture found on disc under its own name brings its normal map even for an effect without
// "tex1"; one found only under the model's folder loads only what the effect takes.
TEST_F(MeshParts, TheNormalMapFollowsWhereTheTextureWasFound)
{
	std::filesystem::create_directories("gfx/models");
	for (const char* name : {"gfx/models/unit_color.tga", "gfx/models/unit_normal.tga", "gfx/models/ship_color.tga",
			 "gfx/models/ship_normal.tga"})
		WriteTexture(name);
	m_Files->m_Files = {"gfx/models/unit_color.tga"};
	CShaderEffect* onlyTexture = Effect({"tex0"});
	std::unique_ptr<CMeshPart> own = Part("gfx/models/unit_color.tga", onlyTexture);
	EXPECT_EQ(own->GetTextureSlot(0), Textures().FindTextureIndex("gfx/models/unit_color.tga"));
	EXPECT_EQ(own->GetTextureSlot(1), Textures().FindTextureIndex("gfx/models/unit_normal.tga"));
	EXPECT_GE(own->GetTextureSlot(1), 0);

	std::unique_ptr<CMeshPart> folder = Part("ship_color.tga", Effect({"tex0"}));
	EXPECT_EQ(folder->GetTextureSlot(0), Textures().FindTextureIndex("gfx/models/ship_color.tga"));
	EXPECT_GE(folder->GetTextureSlot(0), 0);
	EXPECT_EQ(folder->GetTextureSlot(1), -1);
	EXPECT_EQ(Textures().FindTextureIndex("gfx/models/ship_normal.tga"), -1);

	CShaderEffect* both = Effect({"tex0", "tex1"});
	std::unique_ptr<CMeshPart> withNormal = Part("ship_color.tga", both);
	EXPECT_EQ(withNormal->GetTextureSlot(1), Textures().FindTextureIndex("gfx/models/ship_normal.tga"));
	EXPECT_NE(both->GetTexture(both->GetParameterByName(0, "tex1")), nullptr);
	EXPECT_EQ(CMeshPart::NormalMapName("short.dds"), "normal.dds");
	EXPECT_EQ(CMeshPart::NormalMapName("a.dds"), "");
}

// A white object is drawn as it is; a tinted one is blended by the texture factor and the stages are reset after,
// with or without effect.
TEST_F(MeshParts, OnlyATintedColourBlendsAndResetsTheStages)
{
	std::unique_ptr<CMeshPart> plain = Part("", nullptr);
	std::unique_ptr<CMeshPart> shaded = Part("", Effect({"tex0"}));
	for (CMeshPart* part : {plain.get(), shaded.get()})
	{
		CCallLog& calls = Device().GetCalls();
		calls.Clear();
		CMeshPart::RenderWithEffect(*m_Graphics, m_Context, *part, CColor(), true);
		EXPECT_EQ(calls.Count("SetRenderState TEXTUREFACTOR"), 0);
		calls.Clear();
		CMeshPart::RenderWithEffect(*m_Graphics, m_Context, *part, CColor(1.0f, 0.0f, 0.0f, 1.0f), true);
		EXPECT_TRUE(calls.Contains("SetRenderState TEXTUREFACTOR " + std::to_string(0xFFFF0000u)));
		EXPECT_TRUE(calls.Contains("SetRenderState TEXTUREFACTOR " + std::to_string(0xFFFFFFFFu)));
		EXPECT_EQ(calls.Count("DrawIndexedPrimitive"), 1);
	}
}

// An effect of two passes draws the subset once in each, after handing the pass the values set (the part has no
// texture and unit 0 holds none, so no pass binds one).
TEST_F(MeshParts, EachPassDrawsOnceAfterItsCommit)
{
	std::unique_ptr<CMeshPart> part = Part("", Effect({"tex0"}, 2));
	CCallLog& calls = Device().GetCalls();
	calls.Clear();
	CMeshPart::RenderWithEffect(*m_Graphics, m_Context, *part, CColor(), true);
	std::vector<std::string> sequence;
	for (const std::string& call : calls.GetCalls())
		if (call.rfind("SetShaderProgram set", 0) == 0 || call.rfind("SetTexture 0", 0) == 0 || call.rfind("DrawIndexedPrimitive", 0) == 0)
			sequence.push_back(call.substr(0, call.find(' ', call.find(' ') + 1)));
	// The end of the effect puts back the texture it found.
	sequence.resize(std::min<size_t>(sequence.size(), 8));
	EXPECT_EQ(sequence, (std::vector<std::string>{"SetShaderProgram set", "DrawIndexedPrimitive TRIANGLELIST", "SetShaderProgram set",
							"DrawIndexedPrimitive TRIANGLELIST"}));
}

// A part is painted in its owner's colour when its texture's file name, not its folder, carries the owner mark.
TEST_F(MeshParts, TheOwnerMarkInTheTextureNameMakesAnOwnerColouredPart)
{
	const struct
	{
		const char* texture;
		bool owner;
	} cases[] = {{"building_owner_banner.tga", true}, {"gfx/models/building_owner_banner.tga", true}, {"building_stone.tga", false},
		{"", false}, {"gfx/my_owner/stone.tga", false}, {"gfx\\my_owner\\flag_owner.tga", true}};
	for (const auto& c : cases)
	{
		EXPECT_EQ(CMeshPart::IsOwnerTexture(c.texture), c.owner) << c.texture;
		EXPECT_EQ(Part(c.texture, nullptr)->IsOwnerColoured(), c.owner) << c.texture;
	}
}
