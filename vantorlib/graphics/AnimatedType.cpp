/*
 * Plays a mesh animation stored as a run of complete vertex frames in one buffer. Load reads the
 * frames from a cache or from text, and the first reference builds the buffers, which also sets
 * the frame count and the bounding box. SetTime picks the current frame, SetStream points the
 * device at its part of the buffer, and DrawFrame draws it with the index list shared by all
 * frames. The draws go through a specular effect, and the plain one falls back to texture stages
 * without it. Picking and culling use the box around all frames.
 */
#include "graphics/AnimatedType.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/FileException.h"
#include "core/Log.h"
#include "graphics/AnimatedTypeEntity.h"
#include "graphics/AnimationCache.h"
#include "graphics/BaseTexture.h"
#include "graphics/Camera.h"
#include "graphics/EffectManager.h"
#include "graphics/Graphics.h"
#include "graphics/IndexBuffer.h"
#include "graphics/Light.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/VertexBuffer.h"
#include "graphics/Viewport.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

namespace
{
// Position, normal and one pair of texture coordinates make eight floats, in the order
// FillVertices writes them.
constexpr uint32_t ANIMATED_FVF = FVF_XYZ | FVF_NORMAL | FVF_TEX1;
// The discard locks used to fill the buffers are valid only on dynamic ones.
constexpr uint32_t ANIMATED_BUFFER_USAGE = USAGE_DYNAMIC | USAGE_WRITEONLY;
constexpr int ANIMATED_SEED = 42;
const char* const SPECULAR_EFFECT = "gfx\\FX\\specular.fx";
const char* const MAP_LIGHT = "MapSetLight";

// Whether the ray from the origin along the direction meets the box; a box that encloses nothing is never met.
bool RayMeetsBox(const SVector3& low, const SVector3& high, const SVector3& origin, const SVector3& direction)
{
	// A box whose low corner lies above its high one marks that no vertices have been measured.
	if (low.x > high.x || low.y > high.y || low.z > high.z)
		return false;
	const float from[3] = {origin.x, origin.y, origin.z};
	const float along[3] = {direction.x, direction.y, direction.z};
	const float lows[3] = {low.x, low.y, low.z};
	const float highs[3] = {high.x, high.y, high.z};
	// Starting at 0 rules out boxes that lie wholly behind the origin. Each axis then narrows the
	// stretch of the ray inside the box: from 0 along 2, a side from 1 to 3 is entered at 0.5 and
	// left at 1.5.
	float nearest = 0.0f;
	float farthest = INFINITY;
	for (int axis = 0; axis < 3; ++axis)
	{
		// A ray parallel to this pair of sides cannot be divided by 0; it either lies between them
		// all along or misses.
		if (along[axis] == 0.0f)
		{
			if (from[axis] < lows[axis] || from[axis] > highs[axis])
				return false;
			continue;
		}
		float enter = (lows[axis] - from[axis]) / along[axis];
		float leave = (highs[axis] - from[axis]) / along[axis];
		// Along a negative direction the high side is reached first.
		if (enter > leave)
			std::swap(enter, leave);
		nearest = std::max(nearest, enter);
		farthest = std::min(farthest, leave);
		// The ray has left one pair of sides before entering another, so it passes the box by.
		if (nearest > farthest)
			return false;
	}
	return true;
}

// The frame's vertex numbers for that many vertices: missing vertices are 0, further ones are left out.
std::vector<float> AnimatedFrameVertices(const CMeshAnimationFrame& frame, uint32_t vertices)
{
	// With 10 vertices wanted, a frame that holds 8 gets two vertices of zeros and one that holds
	// 12 loses the last two. Every frame thus fills the same space in the buffer.
	const size_t wanted = size_t{vertices} * CMeshAnimationFrame::FLOATS_PER_VERTEX;
	const std::vector<float>& all = frame.GetVertices();
	std::vector<float> numbers(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(wanted, all.size())));
	numbers.resize(wanted, 0.0f);
	return numbers;
}

SVector4 ColourVector(const SColorValue& colour)
{
	return {colour.r, colour.g, colour.b, colour.a};
}

void SetAnimatedMatrix(CShaderEffect& effect, const char* name, const SMatrix& value)
{
	effect.SetMatrix(effect.GetParameterByName(0, name), value);
}

void SetAnimatedVector(CShaderEffect& effect, const char* name, const SVector4& value)
{
	effect.SetVector(effect.GetParameterByName(0, name), value);
}
}

CAnimatedType::CAnimatedType(CGraphics& graphics)
	: m_Graphics(graphics)
	, m_Effects(graphics.GetEffectManager())
{
	m_Light = m_Graphics.CreateLight(MAP_LIGHT);
	// The light only supplies direction and colours to the effect, so it is kept hidden.
	if (m_Light != nullptr)
		m_Light->Hide();
	m_Random.Seed(ANIMATED_SEED);
}

CAnimatedType::~CAnimatedType() = default;

CGfxType* CAnimatedType::Make(CGraphics& graphics)
{
	return new CAnimatedType(graphics);
}

void CAnimatedType::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_XFILE)
		reader.ReadString(m_XFile);
	else
		CObjectType::ReadMember(reader, keyword);
}

void CAnimatedType::Load(CGraphics* graphics)
{
	m_CurrentFrame = 0;
	// Stays 0 until BuildBuffers counts the new frames; until then SetStream refuses to draw.
	m_FrameCount = 0;
	m_Device = graphics->GetDevice();
	m_Textures = &graphics->GetTextureManager();
	// The light types may be read after the object types: the light is looked for again.
	if (m_Light == nullptr && (m_Light = m_Graphics.CreateLight(MAP_LIGHT)) != nullptr)
		m_Light->Hide();
	if (m_XFile.empty())
		return;
	m_Animation.ClearFrames();
	// The cache is tried first and the text is parsed only if that fails. If neither gives an
	// animation, no effect is loaded.
	if (!ReadAnimationCache(m_Animation, m_XFile + "b") && !ReadText())
		return;
	LoadEffect();
}

bool CAnimatedType::ReadText()
{
	try
	{
		CScriptReader reader(new CTextLexer(m_XFile), "UNNAMED_SESSION", true);
		if (reader.ReadStatement() && reader.GetValue().type == TOKEN_OPEN_BRACE)
			m_Animation.Read(reader);
		else
			CLog("animatedtype", __LINE__, LOG_VANTOR_ERROR) << "The animation file " << m_XFile << " does not open with a block" << std::endl;
	}
	catch (const CFileException& exception)
	{
		CLog("animatedtype", __LINE__, LOG_VANTOR_ERROR) << "Could not read the animation of " << GetName() << ": " << exception.GetDescription()
														 << std::endl;
		// Returning here keeps an animation that failed to read from being written to the cache.
		return false;
	}
	WriteAnimationCache(m_Animation, m_XFile);
	return true;
}

void CAnimatedType::LoadEffect()
{
	if (m_Device == nullptr)
		return;
	try
	{
		m_EffectIndex = m_Effects.LoadEffect(SPECULAR_EFFECT, "spec", m_Device);
	}
	catch (const CFileException& exception)
	{
		// The failure ends here: the type remains usable, and Render draws with texture stages
		// when there is no effect.
		CLog("animatedtype", __LINE__, LOG_VANTOR_ERROR) << "No effect for " << GetName() << ": " << exception.GetDescription() << std::endl;
	}
}

void CAnimatedType::Unload(CGraphics*)
{
	m_CurrentFrame = 0;
	m_FrameCount = 0;
	m_Animation.ClearFrames();
}

void CAnimatedType::SetTime(float seconds)
{
	// Negative positions are held at 0, as a remainder of a negative number would give a negative
	// frame.
	m_FramePosition = std::max(m_Animation.GetSpeed() * seconds, 0.0f);
	if (m_FramePosition < 1.0f || m_FrameCount <= 0)
		m_CurrentFrame = 0;
	else
		m_CurrentFrame = static_cast<int>(static_cast<int64_t>(m_FramePosition) % m_FrameCount);
}

const SMatrix& CAnimatedType::GetLocatorMatrix(const std::string& name) const
{
	const auto& frames = m_Animation.GetFrames();
	// With no current frame, or no locator of the name in it, the base matrix is the answer. The
	// result is a reference into the frames and does not outlive their clearing.
	if (m_CurrentFrame < 0 || static_cast<size_t>(m_CurrentFrame) >= frames.size())
		return m_BaseMatrix;
	const auto& locators = frames[static_cast<size_t>(m_CurrentFrame)]->GetLocators();
	const auto found = locators.find(name);
	return found != locators.end() ? found->second : m_BaseMatrix;
}

void CAnimatedType::AddRef()
{
	// The base counts first, so 1 here means the first user; buffers exist only while the type is
	// in use.
	CObjectType::AddRef();
	if (GetReferenceCount() == 1)
		BuildBuffers();
}

void CAnimatedType::Release()
{
	CObjectType::Release();
	if (GetReferenceCount() == 0)
		ReleaseBuffers();
}

void CAnimatedType::OnDeviceLost()
{
	// Buffers in the default pool must be gone before the device can be reset, and OnDeviceReset
	// makes them anew. A type without references has none to give up.
	if (GetReferenceCount() > 0)
		ReleaseBuffers();
}

void CAnimatedType::OnDeviceReset()
{
	if (GetReferenceCount() > 0)
		BuildBuffers();
}

void CAnimatedType::ReleaseBuffers()
{
	m_VertexBuffer.Reset();
	m_IndexBuffer.Reset();
}

void CAnimatedType::BuildBuffers()
{
	// Every early return below then leaves no buffers, which SetStream takes as nothing to draw.
	ReleaseBuffers();
	const auto& frames = m_Animation.GetFrames();
	m_FrameCount = static_cast<int>(frames.size());
	if (frames.empty() || m_Device == nullptr)
		return;
	const CMeshAnimationFrame& first = *frames.front();
	// The first frame decides the vertex count and the indices for the whole animation.
	m_VerticesPerFrame = static_cast<uint32_t>(first.GetVertices().size() / CMeshAnimationFrame::FLOATS_PER_VERTEX);
	// The draw never reads past the index list.
	const size_t triangles = static_cast<size_t>(std::max(first.GetTriangleCount(), 0));
	// A frame that claims 5 triangles but lists 12 indices draws 4.
	m_TriangleCount = static_cast<uint32_t>(std::min(triangles, first.GetIndices().size() / 3));
	// Worked out in 64 bits: 3000 frames of 50000 vertices at 32 bytes are 4.8 billion bytes, more
	// than the 32-bit size can hold, and are turned down below.
	const uint64_t vertexBytes = uint64_t{m_VerticesPerFrame} * frames.size() * VERTEX_SIZE;
	if (vertexBytes == 0 || vertexBytes > UINT32_MAX || m_TriangleCount == 0)
		return;
	const auto indexBytes = static_cast<uint32_t>(first.GetIndices().size() * sizeof(uint16_t));
	if (Failed(m_Device->CreateVertexBuffer(static_cast<uint32_t>(vertexBytes), ANIMATED_BUFFER_USAGE, ANIMATED_FVF, POOL_DEFAULT,
			m_VertexBuffer.Receive()))
		|| Failed(m_Device->CreateIndexBuffer(indexBytes, ANIMATED_BUFFER_USAGE, FORMAT_INDEX16, POOL_DEFAULT, m_IndexBuffer.Receive())))
	{
		CLog("animatedtype", __LINE__, LOG_VANTOR_ERROR) << "Could not make the buffers of " << GetName() << std::endl;
		// The vertex buffer may have been made before the index buffer failed; the two are kept or
		// dropped together.
		ReleaseBuffers();
		return;
	}
	FillVertices();
	FillIndices();
}

void CAnimatedType::FillVertices()
{
	auto* out = static_cast<float*>(m_VertexBuffer->Lock(0, 0, LOCK_DISCARD));
	if (out == nullptr)
		return;
	// Frames are laid end to end at equal size, which lets SetStream find one by multiplication.
	for (const auto& frame : m_Animation.GetFrames())
	{
		const std::vector<float> source = AnimatedFrameVertices(*frame, m_VerticesPerFrame);
		for (size_t vertex = 0; vertex < m_VerticesPerFrame; ++vertex, out += VERTEX_SIZE / sizeof(float))
		{
			const float* s = source.data() + vertex * CMeshAnimationFrame::FLOATS_PER_VERTEX;
			// Mirrors x in both position and normal and turns the texture's v over, so 0.25
			// becomes 0.75. The source's fourth number is passed over.
			const float written[8] = {-s[0], s[1], s[2], -s[4], s[5], s[6], s[7], 1.0f - s[8]};
			std::memcpy(out, written, sizeof(written));
			// Measured on the mirrored positions of all frames, so the box matches what is drawn
			// and holds whichever frame is current.
			m_OwnBoxMin = {std::min(m_OwnBoxMin.x, written[0]), std::min(m_OwnBoxMin.y, written[1]), std::min(m_OwnBoxMin.z, written[2])};
			m_OwnBoxMax = {std::max(m_OwnBoxMax.x, written[0]), std::max(m_OwnBoxMax.y, written[1]), std::max(m_OwnBoxMax.z, written[2])};
		}
	}
	m_VertexBuffer->Unlock();
}

void CAnimatedType::FillIndices()
{
	auto* out = static_cast<uint16_t*>(m_IndexBuffer->Lock(0, 0, LOCK_DISCARD));
	if (out == nullptr)
		return;
	// An index past the frame's vertices would read another frame or beyond the buffer: it names vertex 0.
	for (uint16_t index : m_Animation.GetFrames().front()->GetIndices())
		*out++ = index < m_VerticesPerFrame ? index : 0;
	m_IndexBuffer->Unlock();
}

// Has to succeed before DrawFrame, which does no checks of its own.
bool CAnimatedType::SetStream(CRenderDevice* device) const
{
	if (device == nullptr || !m_VertexBuffer || !m_IndexBuffer || m_CurrentFrame >= m_FrameCount)
		return false;
	// Frame 2 with 100 vertices of 32 bytes starts at byte 6400. The indices then count from that
	// frame's first vertex, so one index buffer serves every frame.
	device->SetStreamSource(0, m_VertexBuffer.Get(), static_cast<uint32_t>(m_CurrentFrame) * VERTEX_SIZE * m_VerticesPerFrame, VERTEX_SIZE);
	device->SetFVF(ANIMATED_FVF);
	device->SetIndices(m_IndexBuffer.Get());
	return true;
}

void CAnimatedType::DrawFrame(CRenderDevice* device) const
{
	device->DrawIndexedPrimitive(PRIMITIVE_TRIANGLELIST, 0, 0, m_VerticesPerFrame, 0, m_TriangleCount);
}

void CAnimatedType::DrawShadowGeometry(CRenderDevice* device)
{
	if (SetStream(device))
		DrawFrame(device);
}

void CAnimatedType::RenderGeometry(CGraphics*, int)
{
	if (SetStream(m_Device))
		DrawFrame(m_Device);
}

void CAnimatedType::Render(CGraphics*, CRenderDevice* device, const SMatrix*, float, int16_t)
{
	Render(device, nullptr);
}

void CAnimatedType::Render(CRenderDevice* device, CBaseTexture* texture)
{
	if (!SetStream(device))
		return;
	if (CShaderEffect* effect = m_Effects.GetEffect(m_EffectIndex))
	{
		effect->SetTexture(effect->GetParameterByName(0, "tex0"), texture);
		DrawWithEffect(device, "spec");
		return;
	}
	device->SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
	device->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
	device->SetTextureStageState(0, TSS_COLORARG2, TA_CURRENT);
	device->SetTextureStageState(1, TSS_COLOROP, TOP_DISABLE);
	// The alpha is taken from the current colour and not from the texture, while the colour above
	// is the product of both.
	device->SetTextureStageState(0, TSS_ALPHAOP, TOP_SELECTARG2);
	device->SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
	device->SetTextureStageState(0, TSS_ALPHAARG2, TA_CURRENT);
	device->SetTextureStageState(1, TSS_ALPHAOP, TOP_DISABLE);
	device->SetTexture(0, texture);
	DrawFrame(device);
	// Puts stage 0 back to multiplying texture and current alpha for whatever is drawn next.
	device->SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
	device->SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
	device->SetTextureStageState(0, TSS_ALPHAARG2, TA_CURRENT);
	device->SetTextureStageState(1, TSS_ALPHAOP, TOP_DISABLE);
}

void CAnimatedType::RenderColoured(const SVector4 colours[3], CBaseTexture* base, CBaseTexture* colour)
{
	CShaderEffect* effect = m_Effects.GetEffect(m_EffectIndex);
	CRenderDevice* device = m_Graphics.GetDevice();
	// There is no fallback here: the three colours exist only as effect parameters, so without the
	// effect nothing is drawn.
	if (effect == nullptr || !SetStream(device))
		return;
	effect->SetTexture(effect->GetParameterByName(0, "tex0"), base);
	effect->SetTexture(effect->GetParameterByName(0, "tex1"), colour);
	SetAnimatedVector(*effect, "Color1", colours[0]);
	SetAnimatedVector(*effect, "Color2", colours[1]);
	SetAnimatedVector(*effect, "Color3", colours[2]);
	DrawWithEffect(device, "spec_color");
}

void CAnimatedType::SetEffectParameters()
{
	// The callers have checked that the effect exists; it is not tested again here.
	CShaderEffect& effect = *m_Effects.GetEffect(m_EffectIndex);
	SMatrix view;
	SMatrix projection;
	m_Graphics.GetPassTransforms(view, projection);
	// Row vectors are multiplied from the left, so the order is world, view, projection.
	const SMatrix worldView = MatrixMultiply(m_WorldMatrix, view);
	SetAnimatedMatrix(effect, "WorldViewProjectionMatrix", MatrixMultiply(worldView, projection));
	SetAnimatedMatrix(effect, "WorldViewMatrix", worldView);
	SetAnimatedMatrix(effect, "WorldMatrix", m_WorldMatrix);
	if (m_Light != nullptr)
	{
		const SLight& light = m_Light->GetLight();
		const float* d = light.direction;
		const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
		// Brings the direction to length 1, so (0, 3, 4) becomes (0, 0.6, 0.8); a zero direction
		// stays zero instead of being divided by 0.
		const float scale = length > 0.0f ? 1.0f / length : 0.0f;
		SetAnimatedVector(effect, "LightDirection", {d[0] * scale, d[1] * scale, d[2] * scale, 0.0f});
		SetAnimatedVector(effect, "LightColor", ColourVector(light.diffuse));
		SetAnimatedVector(effect, "LightAmbient", ColourVector(light.ambient));
	}
	// The view matrix takes the world to the camera, so the translation row of its inverse is the
	// camera's place in the world.
	const SMatrix eye = MatrixInverse(view);
	SetAnimatedVector(effect, "CameraPosition", {eye.m[3][0], eye.m[3][1], eye.m[3][2], 1.0f});
}

void CAnimatedType::DrawWithEffect(CRenderDevice* device, const char* technique)
{
	CShaderEffect& effect = *m_Effects.GetEffect(m_EffectIndex);
	// The mesh is drawn opaque. Blending is switched on at the end whatever it was before, so
	// callers must not count on their own setting surviving.
	device->SetRenderState(RS_ALPHABLENDENABLE, 0);
	effect.SetTechnique(technique);
	SetEffectParameters();
	uint32_t passes = 0;
	effect.Begin(&passes);
	for (uint32_t pass = 0; pass < passes; ++pass)
	{
		effect.BeginPass(pass);
		effect.CommitChanges();
		DrawFrame(device);
		effect.EndPass();
	}
	effect.End();
	device->SetRenderState(RS_ALPHABLENDENABLE, 1);
}

CRenderObject* CAnimatedType::CreateInstance()
{
	return new CAnimatedTypeEntity(*this, &m_Graphics.GetTextureManager());
}

float CAnimatedType::IntersectRay(const SVector3& origin, const SVector3& direction, bool) const
{
	// The 1 only says that the box is hit; it is not a distance.
	return RayMeetsBox(m_OwnBoxMin, m_OwnBoxMax, origin, direction) ? 1.0f : -1.0f;
}

bool CAnimatedType::IsInView(const SMatrix& world, const CCamera& camera) const
{
	// Without a measured box the object counts as in view rather than being culled.
	if (m_OwnBoxMin.x > m_OwnBoxMax.x)
		return true;
	return camera.ClassifyBox(SBox::Placed(m_OwnBoxMin, m_OwnBoxMax, world)) != CCamera::BOX_OUTSIDE;
}

bool CAnimatedType::IsVisible(const SMatrix& world, const CViewport* viewport) const
{
	return viewport == nullptr || IsInView(world, viewport->GetCamera());
}

bool CAnimatedType::GetOwnBox(SVector3& low, SVector3& high) const
{
	// The caller's corners are left untouched when there is no box.
	if (m_OwnBoxMin.x > m_OwnBoxMax.x)
		return false;
	low = m_OwnBoxMin;
	high = m_OwnBoxMax;
	return true;
}
