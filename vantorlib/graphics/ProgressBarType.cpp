/*
 * Loads the textures and effect of an interface progress bar and draws it for its objects.
 * ReadMember collects the settings, Load turns them into texture slots and a quad, and DrawBar
 * sets the effect's parameters before the quad is drawn. A slot below 0 means no texture, and
 * loading, unloading and drawing all test for that. Progress, colours and matrix come from the
 * object with each call.
 */
#include "graphics/ProgressBarType.h"

#include <algorithm>

#include "core/Utilities.h"
#include "graphics/Graphics.h"
#include "graphics/ProgressBarObject.h"
#include "graphics/ShaderEffect.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	SVector4 ProgressColorVector(const CColor& color)
	{
		return SVector4{color.GetRed(), color.GetGreen(), color.GetBlue(), color.GetAlpha()};
	}
}

CProgressBarType::CProgressBarType(CGraphics& graphics) : m_Graphics(graphics)
{
}

CProgressBarType::~CProgressBarType()
{
	// Harmless after an earlier Unload, since the slots are then -1. The graphics object must
	// outlive the type.
	Unload(&m_Graphics);
}

CGfxType* CProgressBarType::Make(CGraphics& graphics)
{
	return new CProgressBarType(graphics);
}

void CProgressBarType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_TEXTUREFILE1:
		reader.ReadString(m_TextureFile1);
		break;
	case KEYWORD_TEXTUREFILE2:
		reader.ReadString(m_TextureFile2);
		break;
	case KEYWORD_SIZE:
		reader.ReadPoint(m_Width, m_Height);
		break;
	case KEYWORD_COLOR:
		reader.ReadObject(m_Color);
		break;
	case KEYWORD_EFFECTFILE:
		reader.ReadString(m_EffectFile);
		// Script paths may use backslashes; they are turned into forward slashes before the effect
		// is loaded.
		std::replace(m_EffectFile.begin(), m_EffectFile.end(), '\\', '/');
		break;
	case KEYWORD_HORIZONTAL:
		reader.ReadBool(m_Horizontal);
		break;
	case KEYWORD_COLORTWO:
		reader.ReadObject(m_ColorTwo);
		break;
	case KEYWORD_ALLWAYSTRANSPARENT:
		reader.ReadBool(m_AlwaysTransparent);
		break;
	default:
		C2DGfxType::ReadMember(reader, keyword);
		break;
	}
}

void CProgressBarType::Load(CGraphics* graphics)
{
	m_Quad.LoadEffect(*graphics, m_EffectFile, m_Name);
	CTextureManager& textures = graphics->GetTextureManager();
	// Reset first, so a bar without a second texture uses the full coordinate range.
	m_UScale = m_VScale = 1.0f;
	// A slot already held is not loaded again, so a repeated Load takes no second reference that
	// Unload would not release.
	if (!m_TextureFile1.empty() && m_Texture1 < 0)
		m_Texture1 = textures.LoadPaddedTexture(m_TextureFile1, true);
	if (!m_TextureFile2.empty() && m_Texture2 < 0)
		m_Texture2 = textures.LoadPaddedTexture(m_TextureFile2, true);
	if (m_Texture2 >= 0)
	{
		int width = 0;
		int height = 0;
		textures.GetTextureSize(m_Texture2, width, height);
		if (width > 0 && height > 0)
		{
			// The picture fills only part of its padded texture. One 100 wide sits in 128, so u
			// must stop at 0.78125 to leave out the padding. The second texture alone decides the
			// scales.
			m_UScale = static_cast<float>(width) / static_cast<float>(NextPowerOfTwo(width));
			m_VScale = static_cast<float>(height) / static_cast<float>(NextPowerOfTwo(height));
		}
	}
	// Has to follow the scale computation, because the quad takes the scales for its texture
	// coordinates.
	m_Quad.Build(m_Width, m_Height, m_UScale, m_VScale, m_Horizontal);
}

void CProgressBarType::Unload(CGraphics* graphics)
{
	for (int* texture : {&m_Texture1, &m_Texture2})
	{
		// Setting the slot to -1 after the release prevents a double release and lets a later Load
		// fetch the texture again.
		if (*texture >= 0)
			graphics->GetTextureManager().ReleaseTexture(*texture);
		*texture = -1;
	}
}

bool CProgressBarType::IsInside(int16_t x, int16_t y, int16_t cornerX, int16_t cornerY, float) const
{
	// The edges themselves are outside: with the corner at 10 and a width of 5, x from 11 to 14 is
	// inside.
	return cornerX < x && x < cornerX + m_Width && cornerY < y && y < cornerY + m_Height;
}

void CProgressBarType::GetTextureSize(int& width, int& height) const
{
	width = m_Width;
	height = m_Height;
}

CRenderObject* CProgressBarType::CreateInstance(uint32_t packedScreenSize)
{
	return new CProgressBarObject(packedScreenSize, *this);
}

const char* CProgressBarType::GetTechniqueForDraw() const
{
	// The textured technique needs both textures; with just one the bar is drawn as if it had
	// none.
	return m_Texture1 < 0 || m_Texture2 < 0 ? "tec0" : "ColorProgress";
}

void CProgressBarType::DrawBar(const SMatrix& world, uint16_t progress, const CColor& first, const CColor& second)
{
	CShaderEffect* effect = m_Quad.GetEffect(m_Graphics, m_Name);
	if (effect == nullptr)
		return;
	effect->SetTechnique(GetTechniqueForDraw());
	// The same condition as in GetTechniqueForDraw, so textures are set exactly when the technique
	// chosen is "ColorProgress".
	if (m_Texture1 >= 0 && m_Texture2 >= 0)
	{
		effect->SetTexture(effect->GetParameterByName(0, "tex0"), m_Graphics.GetTextureManager().GetTexture(m_Texture1));
		effect->SetTexture(effect->GetParameterByName(0, "tex1"), m_Graphics.GetTextureManager().GetTexture(m_Texture2));
	}
	effect->SetVector(effect->GetParameterByName(0, "vFirstColor"), ProgressColorVector(first));
	effect->SetVector(effect->GetParameterByName(0, "vSecondColor"), ProgressColorVector(second));
	// The fraction is scaled like the texture coordinates so that the two can be compared:
	// progress 50 at a scale of 0.78125 gives 0.390625. A full bar thus ends at the edge of the
	// picture, not of the padding.
	effect->SetFloat(effect->GetParameterByName(0, "CurrentState"), static_cast<float>(progress) / 100.0f * m_UScale);
	m_Quad.Draw(m_Graphics, *effect, world);
}
