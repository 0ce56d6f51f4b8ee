/*
 * Shows one frame out of a horizontal strip of equal frames as a textured quad in screen space,
 * and answers hit tests against such a frame. ReadMember fills in the settings and Load finds the
 * effect, while the texture arrives with the first AddRef, or in Load itself when references are
 * not counted. Draw and FillInterfaceQuad both go through PrepareFrame, which rebuilds the quad
 * when the scale in the world matrix changes and then picks the frame, so the two paths agree on
 * the picture. The crop and orientation setters only store values, which reach the quad at the
 * next BuildGeometry.
 */
#include "graphics/SpriteType.h"

#include <algorithm>

#include "core/FileException.h"
#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/Utilities.h"
#include "graphics/Graphics.h"
#include "graphics/InterfaceBatch.h"
#include "graphics/MemorySurface.h"
#include "graphics/ShaderEffect.h"
#include "graphics/SpriteObject.h"
#include "graphics/TexelAlpha.h"
#include "graphics/Texture.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	constexpr const char* DEFAULT_SPRITE_EFFECT = "gfx/FX/buttonstate.fx";
	constexpr uint32_t SPRITE_QUAD_FVF = FVF_XYZ | FVF_TEX1;

	// The member order must match SPRITE_QUAD_FVF, a position followed by one pair of texture
	// coordinates, since BuildGeometry copies these vertices unchanged into the buffer.
	struct SSpriteVertex
	{
		float x, y, z, u, v;
	};

	// Whether the texel (x, y) of a level in memory has no alpha; a texel outside the level is clear.
	bool IsTexelClear(const CMemorySurface& level, int x, int y)
	{
		const SSurfaceDesc desc = level.GetDesc();
		// The bounds are tested first because IsTexelTransparent is given the pitch but not the
		// width or height.
		if (x < 0 || y < 0 || x >= static_cast<int>(desc.width) || y >= static_cast<int>(desc.height))
			return true;
		return IsTexelTransparent(level.GetBytes(), level.GetPitch(), desc.format, x, y);
	}

	std::string SlashedPath(std::string path)
	{
		std::replace(path.begin(), path.end(), '\\', '/');
		return path;
	}
}

CSpriteType::CSpriteType(CGraphics& graphics)
	: m_Graphics(graphics),
	  m_Projection(MatrixOrthoRH(static_cast<float>(graphics.GetScreenWidth()), static_cast<float>(graphics.GetScreenHeight()), 0.0f, 1.0f))
{
}

CSpriteType::~CSpriteType()
{
	// An index of 0 is a valid texture; only a negative one means that none is held.
	if (m_TextureIndex >= 0)
		m_Graphics.GetTextureManager().ReleaseTexture(m_TextureIndex);
	m_Quad.Release();
}

CGfxType* CSpriteType::Make(CGraphics& graphics)
{
	return new CSpriteType(graphics);
}

void CSpriteType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NOOFFRAMES:
		reader.ReadUnsigned(m_FrameCount);
		break;
	case KEYWORD_TEXTUREFILE:
		reader.ReadString(m_TextureFile);
		break;
	case KEYWORD_DEFAULTANIMATIONTIME:
		reader.ReadFloat(m_DefaultAnimationTime);
		break;
	case KEYWORD_EFFECTFILE:
		reader.ReadString(m_EffectFile);
		break;
	case KEYWORD_TRANSPARENCECHECK:
		reader.ReadBool(m_TransparencyCheck);
		// Remembers that the file decided, whichever value it gave, so that SetTransparencyCheck
		// leaves the setting alone from then on.
		m_CheckSetInFile = true;
		break;
	case KEYWORD_CLICKSOUND:
		reader.ReadString(m_ClickSound);
		break;
	case KEYWORD_ALLWAYSTRANSPARENT:
		reader.ReadBool(m_AlwaysTransparent);
		break;
	default:
		C2DGfxType::ReadMember(reader, keyword);
		break;
	}
}

void CSpriteType::Load(CGraphics* graphics)
{
	// An empty effect name in the file falls back to the default. The slashed path serves as both
	// arguments of LoadEffect and appears in the log line.
	const std::string file = SlashedPath(m_EffectFile.empty() ? DEFAULT_SPRITE_EFFECT : m_EffectFile);
	CEffectManager& effects = graphics->GetEffectManager();
	try
	{
		m_Effect = effects.GetEffect(effects.LoadEffect(file, file, graphics->GetDevice()));
	}
	catch (const CFileException&)
	{
		CLog("spritetype", __LINE__, LOG_VANTOR_ERROR) << "Effect " << file << " of spritetype " << m_Name << " not found" << std::endl;
		// A missing effect is not fatal: Draw then returns early and FillInterfaceQuad hands out a
		// null texture.
		m_Effect = nullptr;
	}
	if (m_Effect != nullptr)
	{
		m_TextureParameter = m_Effect->GetParameterByName(0, "tex0");
		m_MatrixParameter = m_Effect->GetParameterByName(0, "WorldViewProjectionMatrix");
		m_ColorParameter = m_Effect->GetParameterByName(0, "Color");
		m_OffsetParameter = m_Effect->GetParameterByName(0, "vXOffset");
	}
	// The index test keeps a repeated Load from taking a second texture reference, as Unload gives
	// back only one.
	if (IsNoRefCount() && m_TextureIndex < 0)
		TakeTexture();
}

void CSpriteType::Unload(CGraphics*)
{
	if (IsNoRefCount())
		DropTexture();
}

void CSpriteType::AddRef()
{
	if (IsNoRefCount())
		return;
	// The count goes up before the texture is taken, and every counted object takes its own
	// reference from the texture manager, matched by the one that Release returns.
	C2DGfxType::AddRef();
	TakeTexture();
}

void CSpriteType::Release()
{
	// A Release without a matching AddRef is ignored, so the texture manager's count is not
	// lowered for a reference that was never taken.
	if (IsNoRefCount() || GetReferenceCount() == 0)
		return;
	C2DGfxType::Release();
	m_Graphics.GetTextureManager().ReleaseTexture(m_TextureIndex);
	if (GetReferenceCount() == 0)
	{
		// Only the last object clears the cached texture and size; the index of -1 makes the next
		// TakeTexture fetch them again.
		m_TextureIndex = -1;
		m_Texture = nullptr;
		m_TextureWidth = m_TextureHeight = 0;
	}
}

void CSpriteType::TakeTexture()
{
	CTextureManager& textures = m_Graphics.GetTextureManager();
	// Has to be read before the load below overwrites the index. Later calls load only to add a
	// reference, and keep the texture pointer and size they already have.
	const bool first = m_TextureIndex < 0;
	m_TextureIndex = textures.LoadPaddedTexture(m_TextureFile, false);
	if (!first)
		return;
	m_Texture = textures.GetTexture(m_TextureIndex);
	textures.GetTextureSize(m_TextureIndex, m_TextureWidth, m_TextureHeight);
	// The flag limits the message to one for the life of the type, although the texture may be
	// taken and dropped many times.
	if (m_Texture == nullptr && !m_MissingLogged)
	{
		m_MissingLogged = true;
		CLog("spritetype", __LINE__, LOG_VANTOR_ERROR) << "Error initialising texture: " << m_TextureFile << " for spritetype " << m_Name
													   << std::endl;
	}
	TestCompression();
}

void CSpriteType::DropTexture()
{
	if (m_TextureIndex >= 0)
		m_Graphics.GetTextureManager().ReleaseTexture(m_TextureIndex);
	m_TextureIndex = -1;
	m_Texture = nullptr;
	m_TextureWidth = m_TextureHeight = 0;
}

void CSpriteType::TestCompression()
{
	// Runs when the texture is first taken, since the format is unknown before that. Once the
	// check is off, IsTransparentAt reports the whole picture as solid unless the type is always
	// transparent.
	auto* texture = dynamic_cast<CTexture*>(m_Texture);
	SSurfaceDesc desc;
	if (!m_TransparencyCheck || texture == nullptr || Failed(texture->GetLevelDesc(0, desc)))
		return;
	if (desc.format != FORMAT_DXT1 && desc.format != FORMAT_DXT5)
		return;
	CLog("spritetype", __LINE__, LOG_VANTOR_ERROR) << "Texture " << m_TextureFile << " have forbidden compression, have you tried DXT3?"
												   << std::endl;
	m_TransparencyCheck = false;
}

bool CSpriteType::IsInside(int16_t x, int16_t y, int16_t cornerX, int16_t cornerY, float scale) const
{
	// A frame count of 0 in the file is treated as 1 here and in the other methods that divide by
	// it.
	const float frames = static_cast<float>(std::max(m_FrameCount, 1u));
	// With a texture 200 wide, 4 frames, scale 1 and a corner at x 10, the points 10 to 59 are
	// inside and 60 is not.
	return cornerX <= x && static_cast<float>(x) < static_cast<float>(cornerX) + static_cast<float>(m_TextureWidth) * scale / frames &&
		cornerY <= y && static_cast<float>(y) < static_cast<float>(cornerY) + static_cast<float>(m_TextureHeight) * scale;
}

void CSpriteType::GetTextureSize(int& width, int& height) const
{
	width = m_TextureWidth;
	height = m_TextureHeight;
}

bool CSpriteType::IsTransparentAt(int16_t x, int16_t y, int frame) const
{
	// The order of the tests matters: an always transparent type or a lacking texture answers true
	// even when the transparency check is off.
	if (m_AlwaysTransparent || m_Texture == nullptr)
		return true;
	auto* texture = dynamic_cast<CTexture*>(m_Texture);
	if (!m_TransparencyCheck || texture == nullptr)
		return false;
	const int frames = static_cast<int>(std::max(m_FrameCount, 1u));
	const int shown = std::clamp(frame, 1, frames);
	// Multiplying before dividing keeps the rounding error from growing with the frame: in a
	// texture 200 wide with 3 frames, the third starts at 2 * 200 / 3 = 133, not at 2 * 66 = 132.
	return IsTextureTexelClear(texture, (shown - 1) * m_TextureWidth / frames + x, y);
}

bool CSpriteType::IsTextureTexelClear(CBaseTexture* texture, int x, int y)
{
	auto* picture = dynamic_cast<CTexture*>(texture);
	if (picture == nullptr)
		return false;
	// GetSurfaceLevel hands over a reference, which is released below only after the texel has
	// been read from the surface's bytes.
	CSurface* level = picture->GetSurfaceLevel(0);
	const auto* memory = dynamic_cast<const CMemorySurface*>(level);
	const bool clear = memory != nullptr && memory->HasBytes() && IsTexelClear(*memory, x, y);
	if (level != nullptr)
		level->Release();
	return clear;
}

CRenderObject* CSpriteType::CreateInstance(uint32_t packedScreenSize)
{
	return new CSpriteObject(*this, packedScreenSize);
}

void CSpriteType::SetTransparencyCheck(bool check)
{
	if (!m_CheckSetInFile)
		m_TransparencyCheck = check;
}

void CSpriteType::SetCropBottomRight(uint16_t right, uint16_t bottom)
{
	m_CropRight = right;
	m_CropBottom = bottom;
}

void CSpriteType::SetCropTopLeft(uint16_t left, uint16_t top)
{
	m_CropLeft = left;
	m_CropTop = top;
}

uint32_t CSpriteType::GetFrameSize(float scale) const
{
	const float frames = static_cast<float>(std::max(m_FrameCount, 1u));
	// Fractions are cut off, not rounded. A 200 by 30 texture with 4 frames at scale 1.5 gives 75
	// and 45, packed as 45 * 65536 + 75 = 2949195.
	const auto width = static_cast<uint16_t>(static_cast<int>(static_cast<float>(m_TextureWidth) * scale / frames));
	const auto height = static_cast<uint16_t>(static_cast<int>(static_cast<float>(m_TextureHeight) * scale));
	return width | static_cast<uint32_t>(height) << 16;
}

void CSpriteType::CreateGeometry()
{
	// No real scale is expected to equal -1, so the next PrepareFrame sees a change and fills the
	// new, still empty buffer.
	m_Scale = -1.0f;
	m_Quad.Release();
	CreateQuad();
}

void CSpriteType::CreateQuad()
{
	m_Quad.SetPrimitiveKind(CPrimitivesContainer::KIND_STRIP);
	m_Quad.CreateVertices(m_Graphics.GetDevice(), 4, sizeof(SSpriteVertex), SPRITE_QUAD_FVF, true, false);
}

void CSpriteType::BuildGeometry()
{
	// The buffer is made on demand, so a draw needs no earlier call of CreateGeometry.
	if (m_Quad.GetVertexBuffer() == nullptr)
		CreateQuad();
	const int frames = static_cast<int>(std::max(m_FrameCount, 1u));
	// The loader pads the texture, so coordinates are fractions of the padded size, while the
	// width and height held by the type are those of the picture.
	const float wp = static_cast<float>(NextPowerOfTwo(m_TextureWidth));
	const float hp = static_cast<float>(NextPowerOfTwo(m_TextureHeight));
	const float width = (static_cast<float>(m_TextureWidth) / static_cast<float>(frames) - m_CropRight) * m_Scale;
	const float height = static_cast<float>(m_TextureHeight - m_CropTop) * m_Scale;
	// Returning here leaves the frame step, the corners and the buffer of the last successful
	// build in use.
	if (height <= 0.0f || width < 0.0f || m_TextureWidth / frames == m_CropLeft)
		return;
	const float u0 = m_CropLeft / wp;
	// The step is the width of one frame in u. For a picture 200 wide padded to 256, with 4 frames
	// and no crop, it is (200 / 256) / 4 = 0.195, so the third frame begins at 0.39.
	m_FrameStep = ((static_cast<float>(m_TextureWidth) - m_CropRight) / wp - u0) / static_cast<float>(frames);
	const float u1 = u0 + m_FrameStep;
	const float v0 = m_CropTop / hp;
	const float v1 = static_cast<float>(m_TextureHeight - m_CropBottom) / hp;
	// The texture coordinates of the bottom-left, top-left, bottom-right and top-right corners by orientation.
	const float mapping[4][4][2] = {
		{{u0, v1}, {u0, v0}, {u1, v1}, {u1, v0}},
		{{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}},
		{{u1, v0}, {u1, v1}, {u0, v0}, {u0, v1}},
		{{u1, v1}, {u0, v1}, {u1, v0}, {u0, v0}},
	};
	const int orientation = static_cast<int>(m_Orientation);
	// The float orientation is truncated and anything outside 0 to 3 counts as 0. Rows 1, 2 and 3
	// put the frame's top edge along the quad's left, bottom and right side.
	const auto& uv = mapping[orientation >= 0 && orientation <= 3 ? orientation : 0];
	// The half pixel taken from each side lines texel centres up with pixel centres under Direct3D
	// 9 rasterisation rules.
	const float bottom = m_CropBottom - 0.5f;
	const SSpriteVertex corners[4] = {{-0.5f, bottom, 1.0f, uv[0][0], uv[0][1]}, {-0.5f, height - 0.5f, 1.0f, uv[1][0], uv[1][1]},
		{width - 0.5f, bottom, 1.0f, uv[2][0], uv[2][1]}, {width - 0.5f, height - 0.5f, 1.0f, uv[3][0], uv[3][1]}};
	// The copy is made before the lock, so FillInterfaceQuad has its corners even if the vertex
	// buffer cannot be locked.
	for (int i = 0; i < 4; ++i)
		m_Corners[i] = {corners[i].x, corners[i].y, corners[i].z, corners[i].u, corners[i].v};
	m_HasCorners = true;
	auto* vertices = static_cast<SSpriteVertex*>(m_Quad.LockVertices());
	if (vertices == nullptr)
		return;
	std::copy(std::begin(corners), std::end(corners), vertices);
	m_Quad.UnlockVertices();
}

CBaseTexture* CSpriteType::PrepareFrame(const SMatrix& world, int16_t counter, CBaseTexture* texture, int frame)
{
	// The scale travels in the last element of the world matrix. Comparing it with the last one
	// used avoids rewriting the buffer on every draw.
	if (world.m[3][3] != m_Scale)
	{
		m_Scale = world.m[3][3];
		BuildGeometry();
	}
	const uint32_t frames = std::max(m_FrameCount, 1u);
	// The counter is read as unsigned 16 bits, so a negative one still gives a frame in range.
	// With 4 frames, counter 6 gives (6 - 1) % 4 = 1, the second frame.
	m_CurrentFrame = static_cast<int>((static_cast<uint32_t>(static_cast<uint16_t>(counter)) - 1u) % frames);
	if (frame == 0)
		m_CurrentFrame = 0;
	else if (frame > 0)
		m_CurrentFrame = frame - 1;
	return texture != nullptr ? texture : m_Texture;
}

SVector4 CSpriteType::ShownColor() const
{
	// A colour other than white brings its own alpha, and m_Alpha is then ignored.
	return m_Color.IsWhite() ? SVector4{1.0f, 1.0f, 1.0f, m_Alpha} : SVector4{m_Color.GetRed(), m_Color.GetGreen(), m_Color.GetBlue(), m_Color.GetAlpha()};
}

void CSpriteType::Draw(CRenderDevice* device, const SMatrix& world, int16_t counter, CBaseTexture* texture, int frame)
{
	CBaseTexture* shown = PrepareFrame(world, counter, texture, frame);
	if (shown == nullptr || m_Effect == nullptr || device == nullptr)
		return;
	SMatrix placed = world;
	// The scale is already in the quad's corners; left in the matrix, it would act as w and
	// distort the position.
	placed.m[3][3] = 1.0f;
	m_Effect->SetMatrix(m_MatrixParameter, MatrixMultiply(placed, m_Projection));
	m_Effect->SetTexture(m_TextureParameter, shown);
	m_Effect->SetVector(m_ColorParameter, ShownColor());
	m_Effect->SetFloat(m_OffsetParameter, m_FrameStep * static_cast<float>(m_CurrentFrame));
	// Parameters changed inside a begun pass reach the device only through CommitChanges, so it
	// must come before the draw.
	m_Effect->CommitChanges();
	m_Quad.Draw(device);
}

void CSpriteType::FillInterfaceQuad(const SMatrix& world, int16_t counter, CBaseTexture* texture, int frame, SInterfaceQuad& quad)
{
	CBaseTexture* shown = PrepareFrame(world, counter, texture, frame);
	// Without a successful build there are no corners to hand out, so the null texture marks the
	// quad as one to skip.
	quad.texture = shown != nullptr && m_Effect != nullptr && m_HasCorners ? shown : nullptr;
	quad.color = ShownColor();
	quad.textureParameter = m_TextureParameter;
	quad.colorParameter = m_ColorParameter;
	quad.offsetParameter = m_OffsetParameter;
	quad.matrixParameter = m_MatrixParameter;
	quad.projection = m_Projection;
	// The effect adds the frame's offset to u and places the corners by the world matrix's translation.
	const float offset = m_FrameStep * static_cast<float>(m_CurrentFrame);
	for (int i = 0; i < 4; ++i)
	{
		const SInterfaceQuad::SVertex& corner = m_Corners[i];
		// Only the translation row is added, as the corners already carry the scale. The frame
		// offset goes into u here because these corners are final.
		quad.corners[i] = {corner.x + world.m[3][0], corner.y + world.m[3][1], corner.z + world.m[3][2], corner.u + offset, corner.v};
	}
}
