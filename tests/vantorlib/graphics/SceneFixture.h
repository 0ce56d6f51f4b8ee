// A graphics object on a recording device with a hand-moved clock, and the render objects the scene and frame tests place.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "HandClock.h"
#include "graphics/2DObject.h"
#include "graphics/3DObject.h"
#include "graphics/CallLog.h"
#include "graphics/EffectCompiler.h"
#include "graphics/MeshPart.h"
#include "graphics/RecordingRenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/XFileReader.h"
#include "graphics/XMesh.h"

// A 3D object drawn through mesh parts, or by itself when it has none; drawing itself writes "Render <name>" into the
// device's call log.
class CSceneProbe : public C3DObject
{
public:
	CSceneProbe(CCallLog& log, std::string name) : m_Log(log), m_Name(std::move(name)) { Show(); }
	const std::vector<CMeshPart*>* GetMeshParts() const override { return m_Parts.empty() ? nullptr : &m_Parts; }
	bool IsTransparent() const override { return m_Transparent; }
	bool IsNoDepth() const override { return m_NoDepth; }
	void Render(CGraphics*, CRenderDevice*, const SMatrix*, float, int16_t) override { m_Log.Add("Render " + m_Name); }

	CCallLog& m_Log;
	std::string m_Name;
	std::vector<CMeshPart*> m_Parts;
	bool m_Transparent = false;
	bool m_NoDepth = false;
};

// A 2D object that writes "Render <name>" into the device's call log when drawn.
class CInterfaceProbe : public C2DObject
{
public:
	CInterfaceProbe(CCallLog& log, std::string name, uint32_t screen) : C2DObject(screen), m_Log(log), m_Name(std::move(name)) { Show(); }
	void Render(CGraphics*, CRenderDevice*, const SMatrix*, float, int16_t) override { m_Log.Add("Render " + m_Name); }

	CCallLog& m_Log;
	std::string m_Name;
};

class CSceneFixture : public CGraphicsFixture
{
protected:
	void SetUp() override
	{
		CGraphicsFixture::SetUp();
		CHandClock::Seconds() = 0.0;
		SetSystemInterface(new CHandClockSystem);
		MakeGraphics();
		ASSERT_TRUE(m_Graphics->HasDevice());
		const float vertices[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
		m_Mesh = CXMesh::FromTriangles(CXMesh::MESH_MANAGED, FVF_XYZ, vertices, 3, {0, 1, 2, 0, 1, 2, 0, 1, 2}, {0, 1, 2});
		ASSERT_NE(m_Mesh, nullptr);
	}

	void TearDown() override
	{
		m_Parts.clear();
		m_Mesh.reset();
		m_Effects.clear();
		CGraphicsFixture::TearDown();
		DestroySystemInterface();
	}

	CRecordingRenderDevice& Device() { return *static_cast<CRecordingRenderDevice*>(m_Graphics->GetDevice()); }
	CCallLog& Calls() { return Device().GetCalls(); }

	// A part drawing the subset (0 to 2) of the mesh with the texture slot, without effect or with the one given.
	CMeshPart* Part(int subset, int textureSlot, CShaderEffect* effect = nullptr)
	{
		std::unique_ptr<CMeshPart> part = effect == nullptr
			? std::make_unique<CMeshPart>(m_Mesh.get(), subset, SXMaterial(), nullptr, std::string())
			: std::make_unique<CMeshPart>(m_Mesh.get(), subset, SXMaterial(), nullptr, effect, 1, std::string());
		part->SetTextureSlot(0, textureSlot);
		return m_Parts.emplace_back(std::move(part)).get();
	}

	// An effect of the parameters (declarations such as "mat4 ViewMatrix;") with the techniques named, one pass each.
	CShaderEffect* Effect(const std::string& parameters, const std::vector<std::string>& techniques = {"drawn"})
	{
		std::string text = "parameters { " + parameters + " }\nvertex { vec4 V() { return vantor_Position; } }\n"
						   "fragment { vec4 F() { return vec4(1.0); } }\n";
		for (const std::string& technique : techniques)
			text += "technique " + technique + " { pass { vertex = V; fragment = F; } }\n";
		CResourceRef<CShaderEffect> effect;
		std::string messages;
		EXPECT_FALSE(Failed(CEffectCompiler::CreateEffect(&Device(), "probe.fx", text, nullptr, nullptr, effect, messages))) << messages;
		return m_Effects.emplace_back(std::move(effect)).Get();
	}

	// The subsets drawn, in order, read from the draws of the call log.
	std::vector<int> DrawnSubsets() const
	{
		std::vector<int> subsets;
		for (const std::string& call : m_System->GetCalls().GetCalls())
			if (call.rfind("DrawIndexedPrimitive", 0) == 0)
			{
				std::istringstream fields(call);
				std::string name, type;
				int base = 0, minIndex = 0, count = 0, start = 0;
				fields >> name >> type >> base >> minIndex >> count >> start;
				subsets.push_back(start / 3);
			}
		return subsets;
	}

	// The value the render state last got before each line that starts with the text.
	// The triangles of each indexed draw, in order.
	std::vector<int> DrawnTriangles() const
	{
		std::vector<int> triangles;
		for (const std::string& call : m_System->GetCalls().GetCalls())
			if (call.rfind("DrawIndexedPrimitive", 0) == 0)
			{
				std::istringstream fields(call);
				std::string name, type;
				int base = 0, minIndex = 0, count = 0, start = 0, primitives = 0;
				fields >> name >> type >> base >> minIndex >> count >> start >> primitives;
				triangles.push_back(primitives);
			}
		return triangles;
	}

	std::vector<uint32_t> StateAt(const std::string& state, const std::string& line) const
	{
		std::vector<uint32_t> values;
		uint32_t value = 0;
		const std::string set = "SetRenderState " + state + " ";
		for (const std::string& call : m_System->GetCalls().GetCalls())
			if (call.rfind(set, 0) == 0)
				value = static_cast<uint32_t>(std::stoul(call.substr(set.size())));
			else if (call.rfind(line, 0) == 0)
				values.push_back(value);
		return values;
	}

	std::unique_ptr<CXMesh> m_Mesh;
	std::vector<std::unique_ptr<CMeshPart>> m_Parts;
	std::vector<CResourceRef<CShaderEffect>> m_Effects;
};
