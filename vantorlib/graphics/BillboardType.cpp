/*
 * Draws textured squares that turn to face the camera and tests whether a screen point hits a
 * visible texel of one. Load measures the texture and builds one quad for the type, and the
 * per-instance values go to the effect as parameters. Drawing must run as BeginDraw, then
 * DrawInstance for each entity, then EndDraw, as the billboard queue does. Frames lie side by side
 * in one texture, and m_FrameWidth is the share of its width that one frame takes.
 */
#include "graphics/BillboardType.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/Utilities.h"
#include "graphics/BillboardEntity.h"
#include "graphics/BillboardQueue.h"
#include "graphics/Camera.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/MapTypeSupport.h"
#include "graphics/RenderDevice.h"
#include "graphics/TexelAlpha.h"
#include "graphics/Texture.h"
#include "graphics/VertexDeclaration.h"
#include "graphics/Viewport.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	struct SBillboardVertex
	{
		float x, y, z;
		float u, v;
	};
	// The quad's stride and the texture coordinate's offset of 12 depend on this layout.
	static_assert(sizeof(SBillboardVertex) == 20);

	void SetBillboardFloat(CShaderEffect& effect, const char* name, float value)
	{
		// An effect without this parameter is left alone, so effects may use just some of the
		// values.
		if (const EffectHandle handle = effect.GetParameterByName(0, name))
			effect.SetFloat(handle, value);
	}

	void SetBillboardMatrix(CShaderEffect& effect, const char* name, const SMatrix& value)
	{
		if (const EffectHandle handle = effect.GetParameterByName(0, name))
			effect.SetMatrix(handle, value);
	}
}

CGfxType* CBillboardType::Make(CGraphics& graphics)
{
	return new CBillboardType(graphics);
}

CBillboardType::CBillboardType(CGraphics& graphics)
	: m_Graphics(graphics)
{
}

CBillboardType::CBillboardType(CGraphics& graphics, const char* effect)
	: m_Graphics(graphics)
	, m_Effect(effect)
{
}

CBillboardType::~CBillboardType() = default;

void CBillboardType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NOOFFRAMES:
		reader.ReadInt(m_FrameCount);
		break;
	case KEYWORD_FONT:
		reader.ReadString(m_FontName);
		break;
	case KEYWORD_TEXTUREFILE:
		reader.ReadString(m_TextureFile);
		break;
	case KEYWORD_EFFECT:
		reader.ReadString(m_Effect);
		break;
	case KEYWORD_EFFECTFILE:
		reader.ReadString(m_EffectFile);
		break;
	case KEYWORD_SCALE:
		reader.ReadFloat(m_Scale);
		break;
	case KEYWORD_OFFSET:
		reader.ReadFloat(m_Offset);
		break;
	case KEYWORD_OFFSET2:
	{
		// The current offset is copied out and written back only after a full read, so a bad value
		// changes nothing.
		float offset[3] = {m_LabelOffset.x, m_LabelOffset.y, m_LabelOffset.z};
		if (reader.ReadVector3(offset))
			m_LabelOffset = SVector3{offset[0], offset[1], offset[2]};
		break;
	}
	case KEYWORD_FONT_SIZE:
		ReadFontSize(reader);
		break;
	default:
		CObjectType::ReadMember(reader, keyword);
		break;
	}
}

void CBillboardType::ReadFontSize(CScriptReader& reader)
{
	const std::string text(reader.GetValueText());
	float size = 0.0f;
	// Reading stops after the leading number, so "12pt" gives 12. Text without a number is
	// reported and the old size stays.
	if (std::sscanf(text.c_str(), "%f", &size) == 1)
		m_FontSize = size;
	else
		reader.ReportMalformed();
}

void CBillboardType::Load(CGraphics* graphics)
{
	CTextureManager& textures = graphics->GetTextureManager();
	m_Texture = textures.LoadPaddedTexture(m_TextureFile, true);
	m_EffectIndex = LoadMapEffect(*graphics, m_EffectFile, m_Effect, m_Name);
	int width = 0;
	int height = 0;
	textures.GetTextureSize(m_Texture, width, height);
	const float padded = static_cast<float>(NextPowerOfTwo(width));
	// The picture fills only part of its padded texture. A picture 300 wide in a texture of 512
	// with 4 frames gives 300 / 512 / 4, about 0.146. The lower bound of 1 keeps a frame count of
	// zero from dividing by zero.
	m_FrameWidth = static_cast<float>(width) / padded / static_cast<float>(std::max(m_FrameCount, 1));
	if (CRenderDevice* device = graphics->GetDevice())
		CreateQuad(*device);
	// A font of another class casts to null, and labels are then not drawn.
	m_Font = m_FontName.empty() ? nullptr : dynamic_cast<CFont*>(graphics->GetFont(m_FontName));
}

void CBillboardType::CreateQuad(CRenderDevice& device)
{
	// Load may run again, so the earlier buffer and declaration go before new ones are made.
	m_Quad.Release();
	m_Declaration.Reset();
	const SVertexElement elements[] = {{0, 0, DECLTYPE_FLOAT3, DECLUSAGE_POSITION, 0}, {0, 12, DECLTYPE_FLOAT2, DECLUSAGE_TEXCOORD, 0}};
	device.CreateVertexDeclaration(elements, 2, m_Declaration.Receive());
	m_Quad.SetManaged(true);
	m_Quad.SetPrimitiveKind(CPrimitivesContainer::KIND_STRIP);
	m_Quad.CreateVerticesWithDeclaration(m_Declaration.Get(), &device, 4, sizeof(SBillboardVertex), 0, false, true);
	auto* vertices = static_cast<SBillboardVertex*>(m_Quad.LockVertices());
	if (vertices == nullptr)
		return;
	const float s = m_Scale;
	// The strip runs bottom left, top left, bottom right, top right, with v growing downwards. The
	// scale is half the side, and u covers the first frame only; DrawInstance shifts it to the
	// others.
	vertices[0] = {-s, -s, 0.0f, 0.0f, 1.0f};
	vertices[1] = {-s, s, 0.0f, 0.0f, 0.0f};
	vertices[2] = {s, -s, 0.0f, m_FrameWidth, 1.0f};
	vertices[3] = {s, s, 0.0f, m_FrameWidth, 0.0f};
	m_Quad.UnlockVertices();
}

void CBillboardType::Unload(CGraphics* graphics)
{
	if (m_Texture >= 0)
		graphics->GetTextureManager().ReleaseTexture(m_Texture);
	// Resetting the index keeps a second Unload from releasing the texture twice.
	m_Texture = -1;
	m_Quad.Release();
	m_Declaration.Reset();
}

CRenderObject* CBillboardType::CreateInstance()
{
	return new CBillboardEntity(this);
}

CShaderEffect* CBillboardType::GetBillboardEffect() const
{
	// An index of zero or below means that no effect was loaded.
	return m_EffectIndex > 0 ? m_Graphics.GetEffectManager().GetEffect(m_EffectIndex) : nullptr;
}

void CBillboardType::BeginDraw()
{
	CShaderEffect* effect = GetBillboardEffect();
	if (effect == nullptr)
		return;
	SMatrix view;
	SMatrix projection;
	m_Graphics.GetPassTransforms(view, projection);
	effect->SetTechnique("standard");
	// The camera is the same for a whole run, so its matrix is set once here and not for each
	// instance.
	SetBillboardMatrix(*effect, "ViewProjectionMatrix", MatrixMultiply(view, projection));
	uint32_t passes = 0;
	effect->Begin(&passes);
	effect->BeginPass(0);
}

void CBillboardType::EndDraw()
{
	// The test matches the one in BeginDraw, so a pass is closed only where one was opened.
	if (CShaderEffect* effect = GetBillboardEffect())
	{
		effect->EndPass();
		effect->End();
	}
}

SMatrix CBillboardType::FacingMatrix(const SMatrix& world) const
{
	SMatrix view;
	SMatrix projection;
	m_Graphics.GetPassTransforms(view, projection);
	// The inverted view matrix holds the camera's axes in world space, so a square laid along them
	// faces the viewer. Only the entity's place is put in; any turn or scale in its world matrix
	// is dropped.
	SMatrix facing = MatrixInverse(view);
	for (int column = 0; column < 3; ++column)
		facing.m[3][column] = world.m[3][column];
	// Clearing the last column removes rounding left by the inversion and keeps the matrix affine.
	for (int row = 0; row < 3; ++row)
		facing.m[row][3] = 0.0f;
	facing.m[3][3] = 1.0f;
	return facing;
}

void CBillboardType::DrawInstance(const CBillboardEntity& entity)
{
	CShaderEffect* effect = GetBillboardEffect();
	if (effect == nullptr)
		return;
	SetBillboardFloat(*effect, "vMultiplier", entity.GetFrame() == 1 ? 1.5f : 1.0f);
	if (const EffectHandle texture = effect->GetParameterByName(0, "tex0"))
		effect->SetTexture(texture, m_Graphics.GetTextureManager().GetTexture(m_Texture));
	SetBillboardMatrix(*effect, "WorldMatrix", InstanceMatrix(entity));
	// A negative frame index draws the first frame. With a frame width of 0.125, frame 2 starts at
	// u = 0.25.
	SetBillboardFloat(*effect, "vXOffset", m_FrameWidth * static_cast<float>(std::max(entity.GetFrameIndex(), 0)));
	SetBillboardFloat(*effect, "vScale", entity.GetScale());
	SetBillboardFloat(*effect, "vFlip", entity.IsMirrored() ? -1.0f : 1.0f);
	// The pass is already open, so the new values must be committed before the quad is drawn.
	effect->CommitChanges();
	DrawQuad();
}

void CBillboardType::DrawQuad()
{
	m_Quad.Draw(m_Graphics.GetDevice());
}

SMatrix CBillboardType::InstanceMatrix(const CBillboardEntity& entity) const
{
	SMatrix offset;
	offset.m[3][0] = m_Offset;
	SMatrix turn;
	RotationZ(turn, entity.GetAngle());
	// The offset comes before the turn, so the square circles the entity's place instead of
	// spinning on the spot: an offset of 2 along x ends up on the y axis after a quarter turn.
	// Facing comes last, so both happen in the plane of the screen.
	return MatrixMultiply(MatrixMultiply(offset, turn), FacingMatrix(entity.GetWorldMatrix()));
}

bool CBillboardType::HitTest(float x, float y, const SMatrix& world, int frameIndex, float scale) const
{
	const CViewport* viewport = m_Graphics.GetCurrentViewport();
	if (viewport == nullptr)
		return false;
	int width = 0;
	int height = 0;
	m_Graphics.GetTextureManager().GetTextureSize(m_Texture, width, height);
	// Without a size there is no picture to hit, and the height is a divisor below.
	if (width <= 0 || height <= 0)
		return false;
	const CCamera& camera = viewport->GetCamera();
	const SMatrix toScreen = MatrixMultiply(FacingMatrix(world), MatrixMultiply(camera.GetViewMatrix(), camera.GetProjectionMatrix()));
	const float frameTexels = static_cast<float>(width) / static_cast<float>(std::max(m_FrameCount, 1));
	const float halfHeight = m_Scale * scale;
	// The width follows the shape of one frame. A texture 256 wide with 4 frames has 64 texels per
	// frame, so at a height of 128 the half width is half the half height.
	const float halfWidth = halfHeight * (frameTexels / static_cast<float>(height));
	const SVector3 low = TransformCoord(SVector3{-halfWidth, -halfHeight, 0.0f}, toScreen);
	const SVector3 high = TransformCoord(SVector3{halfWidth, halfHeight, 0.0f}, toScreen);
	const float screenWidth = static_cast<float>(m_Graphics.GetScreenWidth());
	const float screenHeight = static_cast<float>(m_Graphics.GetScreenHeight());
	// Projected coordinates run from -1 to 1, so 0 on a screen 800 wide becomes 400. The y axis is
	// flipped, because pixels count downwards.
	const float left = (low.x + 1.0f) * screenWidth * 0.5f;
	const float right = (high.x + 1.0f) * screenWidth * 0.5f;
	const float top = (1.0f - high.y) * screenHeight * 0.5f;
	const float bottom = (1.0f - low.y) * screenHeight * 0.5f;
	// The strict comparisons also ensure that right exceeds left and bottom exceeds top, so the
	// divisions below cannot be by zero.
	if (!(left < x && x < right && top < y && y < bottom))
		return false;
	const auto texelX = static_cast<int16_t>((x - left) / (right - left) * frameTexels);
	const auto texelY = static_cast<int16_t>((y - top) / (bottom - top) * static_cast<float>(height));
	return !IsTransparentAt(texelX, texelY, frameIndex > 0 ? frameIndex - 1 : 0);
}

bool CBillboardType::IsTransparentAt(int x, int y, int frame) const
{
	auto* texture = dynamic_cast<CTexture*>(m_Graphics.GetTextureManager().GetTexture(m_Texture));
	SSurfaceDesc desc;
	// Where the texels cannot be read, the point counts as opaque, so the rectangle alone decides
	// the hit.
	if (texture == nullptr || texture->GetLevelDesc(0, desc) != RESULT_OK)
		return false;
	const int column = frame * static_cast<int>(desc.width) / std::max(m_FrameCount, 1) + x;
	// The lock gives raw memory, so a place outside the texture must be turned away before it is
	// read.
	if (column < 0 || y < 0 || column >= static_cast<int>(desc.width) || y >= static_cast<int>(desc.height))
		return false;
	SLockedRect locked;
	if (texture->LockRect(0, locked, nullptr, LOCK_READONLY) != RESULT_OK)
		return false;
	// The answer is worked out before unlocking, since the bits may only be read while the lock is
	// held.
	const bool transparent = IsTexelTransparent(static_cast<const uint8_t*>(locked.bits), locked.pitch, desc.format, column, y);
	texture->UnlockRect(0);
	return transparent;
}

void CBillboardType::QueueInstance(CBillboardEntity* entity)
{
	// All types share this one queue, and it holds the entity without owning it.
	GetBillboardQueue().push_back(entity);
}
