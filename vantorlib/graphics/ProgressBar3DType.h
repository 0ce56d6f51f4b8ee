// The gfx type "progressbar3dType": a bar floating in the 3D scene over a map object, filled from 0 to 100 between
// two colours in front of a dark frame.
#pragma once

#include <array>
#include <string>

#include "graphics/Color.h"
#include "graphics/ObjectType.h"

class CShaderEffect;

class CProgressBar3DType : public CObjectType
{
public:
	// A corner of the bar or its frame: position and texture coordinate.
	struct SBarVertex
	{
		float x, y, z;
		float u, v;
	};
	using Quad = std::array<SBarVertex, 4>;

	// The type factory's maker of "progressbar3dType".
	static CGfxType* Make(CGraphics& graphics);

	explicit CProgressBar3DType(CGraphics& graphics);

	// "size", "color", "colortwo", "effectFile", "borderSize" and "vertical", then the gfx type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The effect, and the bar and frame quads: standing up when vertical, else lying in the x-z plane, sizes in
	// fiftieths of a world unit.
	void Load(CGraphics* graphics) override;
	void Unload(CGraphics*) override {}
	// A 3D progress bar of the type.
	CRenderObject* CreateInstance() override;
	// Draws the frame in black, then the bar filled to value (0 to 100) at the world matrix.
	void DrawBar(const SMatrix& world, float value);

	const Quad& GetBarQuad() const { return m_Bar; }
	const Quad& GetFrameQuad() const { return m_Frame; }
	float GetBorderSize() const { return m_BorderSize; }
	bool IsVertical() const { return m_Vertical; }

private:
	void ReadBorderSize(CScriptReader& reader);
	void BuildQuads();
	void DrawQuad(CShaderEffect& effect, const Quad& quad, const CColor& first, const CColor& second);

	CGraphics& m_Graphics;
	CColor m_Color;
	CColor m_ColorTwo;
	float m_Width = 0.0f;
	float m_Height = 0.0f;
	std::string m_EffectFile;
	float m_BorderSize = 3.0f;
	bool m_Vertical = true;
	int m_EffectIndex = 0;
	Quad m_Bar{};
	Quad m_Frame{};
};
