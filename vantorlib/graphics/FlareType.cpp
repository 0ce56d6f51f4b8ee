/*
 * Copies particle positions into one dynamic vertex buffer and draws them as point sprites in
 * equal runs, one run per texture. DrawParticles calls FillPoints first and gives up when that
 * fails, so no device state changes without points to draw. The buffer is made on demand by a
 * draw, while the textures come from Load. Both are dropped on a device loss: the reset reads the
 * textures again, and the next draw makes the buffer.
 */
#include "graphics/FlareType.h"

#include <algorithm>
#include <bit>

#include "graphics/FlareEntity.h"
#include "graphics/Graphics.h"
#include "graphics/ParticleRandom.h"
#include "graphics/RenderDevice.h"
#include "graphics/VertexBuffer.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	// Three floats of 4 bytes each, matching both SVector3 and FVF_XYZ; the three have to change
	// together.
	constexpr uint32_t FLARE_POINT_STRIDE = 12;

	uint32_t FlareFloatState(float value)
	{
		// Render states are 32-bit integers, so a float travels as its bit pattern: 2.0f goes in
		// as 0x40000000, not as 2.
		return std::bit_cast<uint32_t>(value);
	}
}

CGfxType* CFlareType::Make(CGraphics& graphics)
{
	return new CFlareType(graphics);
}

CFlareType::CFlareType(CGraphics& graphics)
	: m_Graphics(graphics)
{
}

void CFlareType::ReadMember(CScriptReader& reader, int keyword)
{
	m_ParticleCount = -1;
	if (keyword == KEYWORD_TEXTUREFILE)
	{
		m_TextureFiles.clear();
		reader.ReadStringList(m_TextureFiles);
		if (m_TextureFiles.size() > MAX_TEXTURES)
			m_TextureFiles.resize(MAX_TEXTURES);
	}
	else if (keyword == KEYWORD_NR)
	{
		int count = 0;
		reader.ReadInt(count);
	}
	else
		CObjectType::ReadMember(reader, keyword);
}

void CFlareType::Load(CGraphics*)
{
	// Set here and not in LoadTextures, so a device reset does not start the sequence of entity
	// seeds anew.
	m_Random.seed = ParticleSeed(m_Name);
	LoadTextures();
}

void CFlareType::LoadTextures()
{
	m_Textures.clear();
	for (const std::string& file : m_TextureFiles)
	{
		int width = 0;
		int height = 0;
		// Each file takes a slot even when no texture comes back; GetLoadedTextureCount counts
		// just the filled ones.
		m_Textures.push_back(m_Graphics.GetTextureManager().LoadTextureFile(file, false, width, height));
	}
}

void CFlareType::Unload(CGraphics*)
{
	m_Textures.clear();
}

void CFlareType::OnDeviceLost()
{
	m_Points.Reset();
	// Zero capacity makes the next FillPoints create a new buffer.
	m_Capacity = 0;
	m_Textures.clear();
}

void CFlareType::OnDeviceReset()
{
	if (IsLoaded())
		LoadTextures();
}

CRenderObject* CFlareType::CreateInstance()
{
	return new CFlareEntity(this, m_Graphics.GetTextureManager(), *m_Graphics.GetClock());
}

uint32_t CFlareType::TakeEntitySeed()
{
	return static_cast<uint32_t>(m_Random.GetNext()) + 1u;
}

int CFlareType::GetLoadedTextureCount() const
{
	int count = 0;
	for (const CResourceRef<CBaseTexture>& texture : m_Textures)
		count += texture ? 1 : 0;
	return count;
}

bool CFlareType::FillPoints(const std::vector<SFlareParticle>& particles)
{
	CRenderDevice* device = m_Graphics.GetDevice();
	const int count = static_cast<int>(particles.size());
	if (device == nullptr || count == 0)
		return false;
	// The buffer grows but does not shrink: at capacity 100, 60 points reuse it, while 101 points
	// make a new one of 1212 bytes.
	if (count > m_Capacity)
	{
		m_Points.Reset();
		m_Capacity = 0;
		device->CreateVertexBuffer(static_cast<uint32_t>(count) * FLARE_POINT_STRIDE, USAGE_WRITEONLY | USAGE_DYNAMIC, FVF_XYZ, POOL_DEFAULT,
			m_Points.Receive());
		if (!m_Points)
			return false;
		m_Capacity = count;
	}
	// Discarding the old contents spares waiting for a draw that still reads them; every point in
	// use is written again below.
	auto* points = static_cast<SVector3*>(m_Points->Lock(0, 0, LOCK_DISCARD));
	if (points == nullptr)
		return false;
	for (int i = 0; i < count; ++i)
		points[i] = particles[i].position;
	m_Points->Unlock();
	m_ParticleCount = count;
	return true;
}

void CFlareType::DrawParticles(const std::vector<SFlareParticle>& particles, int frame, CBaseTexture* fallback)
{
	if (!FillPoints(particles))
		return;
	CRenderDevice& device = *m_Graphics.GetDevice();
	const uint32_t depthWrites = device.GetRenderState(RS_ZWRITEENABLE);
	const uint32_t blending = device.GetRenderState(RS_ALPHABLENDENABLE);
	const uint32_t destinationBlend = device.GetRenderState(RS_DESTBLEND);
	device.SetRenderState(RS_ZWRITEENABLE, 0);
	device.SetRenderState(RS_ALPHABLENDENABLE, 1);
	device.SetRenderState(RS_DESTBLEND, m_Blend ? BLEND_INVSRCCOLOR : BLEND_ONE);
	device.SetRenderState(RS_POINTSPRITEENABLE, 1);
	device.SetRenderState(RS_POINTSCALEENABLE, 1);
	// Taking front() relies on FillPoints having refused an empty list.
	device.SetRenderState(RS_POINTSIZE, FlareFloatState(particles.front().size));
	device.SetRenderState(RS_POINTSIZE_MIN, FlareFloatState(0.0f));
	// With all three at 2, the size falls with the distance D by 1 / sqrt(2 + 2D + 2D²), about
	// 0.41 at D = 1.
	for (const ERenderState factor : {RS_POINTSCALE_A, RS_POINTSCALE_B, RS_POINTSCALE_C})
		device.SetRenderState(factor, FlareFloatState(2.0f));
	device.SetStreamSource(0, m_Points.Get(), 0, FLARE_POINT_STRIDE);
	device.SetFVF(FVF_XYZ);
	const int textures = static_cast<int>(m_Textures.size());
	const int batches = std::max(textures, 1);
	// Whole division: 9 particles and 3 textures give runs starting at 0, 3 and 6. With fewer
	// particles than textures it is 0 and the loop does not run.
	const uint32_t perBatch = static_cast<uint32_t>(particles.size()) / static_cast<uint32_t>(batches);
	for (int i = 0; i < batches && perBatch > 0; ++i)
	{
		// The second modulo keeps a negative frame in range: frame -1 with 4 textures gives -1,
		// then 3.
		device.SetTexture(0, textures > 0 ? m_Textures[((frame + i) % textures + textures) % textures].Get() : fallback);
		device.DrawPrimitive(PRIMITIVE_POINTLIST, static_cast<uint32_t>(i) * perBatch, perBatch);
	}
	device.SetRenderState(RS_ZWRITEENABLE, depthWrites);
	device.SetRenderState(RS_ALPHABLENDENABLE, blending);
	device.SetRenderState(RS_DESTBLEND, destinationBlend);
	device.SetRenderState(RS_POINTSPRITEENABLE, 0);
	device.SetRenderState(RS_POINTSCALEENABLE, 0);
}
