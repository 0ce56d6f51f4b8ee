// The object type of keyword "animatedType": a model animated frame by frame, every frame a whole copy of its
// vertices, drawn with the specular effect under the map's light.
//
//   animatedType = {
//       name = "cannon"
//       xFile = "gfx/models/cannon.mesh"    # a mesh animation file (MeshAnimation.h); its cache is the name + "b"
//   }
//
// All frames go into one vertex buffer while an entity shows the type; a frame is drawn by its offset in it.
#pragma once

#include <cstdint>
#include <string>

#include "core/MersenneTwister.h"
#include "graphics/MeshAnimation.h"
#include "graphics/ObjectType.h"
#include "graphics/ResourceRef.h"

class CBaseTexture;
class CCamera;
class CEffectManager;
class CIndexBuffer;
class CLight;
class CShaderEffect;
class CTextureManager;
class CVertexBuffer;

class CAnimatedType : public CObjectType
{
public:
	// Bytes of one vertex in the buffer: position, normal, texture coordinates.
	static constexpr uint32_t VERTEX_SIZE = 32;

	// Makes the light "MapSetLight" when the graphics object has its type, hidden.
	explicit CAnimatedType(CGraphics& graphics);
	~CAnimatedType() override;

	static CGfxType* Make(CGraphics& graphics);

	// "xFile".
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The animation from its cache, or from the text which is then cached, and the effect "spec".
	void Load(CGraphics* graphics) override;
	void Unload(CGraphics* graphics) override;
	// Draws the current frame with the texture: through the effect, or by the texture stages without one.
	using CObjectType::Render;
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame) override;
	// The current frame's triangles.
	void DrawShadowGeometry(CRenderDevice* device) override;
	void Render(CRenderDevice* device, CBaseTexture* texture);
	// The current frame through the technique "spec_color": the base texture coloured by the colour texture's
	// channels with the three colours; nothing without the effect.
	void RenderColoured(const SVector4 colours[3], CBaseTexture* base, CBaseTexture* colour);
	// The current frame with no state or effect change.
	void RenderGeometry(CGraphics* graphics, int value) override;
	// The first user makes the buffers of every frame, the last one frees them.
	void AddRef() override;
	void Release() override;
	void OnDeviceLost() override;
	void OnDeviceReset() override;
	CRenderObject* CreateInstance() override;
	// 1 when the ray meets the box of the vertices, else -1.
	float IntersectRay(const SVector3& origin, const SVector3& direction, bool pointMode) const override;
	bool IsAnimated() const override { return true; }
	// Whether the box of every frame's vertices, placed by the world matrix, reaches into the camera's view; true
	// before the frames are read, when the box is not known.
	bool IsInView(const SMatrix& world, const CCamera& camera) const;
	// IsInView with the viewport's camera; true without a viewport.
	bool IsVisible(const SMatrix& world, const CViewport* viewport) const override;
	// The box of every frame's vertices; false before the frames are read.
	bool GetOwnBox(SVector3& low, SVector3& high) const override;
	void SetAnimationTime(float seconds) override { SetTime(seconds); }

	// The frame shown at the time: speed x time (0 below 0), modulo the frame count; frame 0 before position 1.
	void SetTime(float seconds);
	float GetFramePosition() const { return m_FramePosition; }
	int GetCurrentFrame() const { return m_CurrentFrame; }
	int GetFrameCount() const { return m_FrameCount; }
	// The locator's matrix in the current frame; the type's own matrix when the frame has none of that name.
	const SMatrix& GetLocatorMatrix(const std::string& name) const;
	uint16_t GetEffectStartFrame() const { return m_Animation.GetEffectStartFrame(); }
	std::string GetTextureFile() const { return m_Animation.GetTextureFile(); }
	// The placement the next draw uses; entities set it before each draw.
	void SetWorldMatrix(const SMatrix& world) { m_WorldMatrix = world; }
	bool GetTypeFlag() const { return m_TypeFlag; }
	void SetTypeFlag(bool flag) { m_TypeFlag = flag; }

	const std::string& GetXFile() const { return m_XFile; }
	void SetXFile(const std::string& file) { m_XFile = file; }
	const CMeshAnimation& GetAnimation() const { return m_Animation; }
	CMersenneTwister& GetRandom() { return m_Random; }
	CGraphics& GetGraphics() const { return m_Graphics; }
	CVertexBuffer* GetVertexBuffer() const { return m_VertexBuffer.Get(); }
	CIndexBuffer* GetIndexBuffer() const { return m_IndexBuffer.Get(); }
	const SVector3& GetBoxMin() const { return m_OwnBoxMin; }
	const SVector3& GetBoxMax() const { return m_OwnBoxMax; }

private:
	// Reads the animation text and caches it; false when the file cannot be read.
	bool ReadText();
	void LoadEffect();
	void BuildBuffers();
	void FillVertices();
	void FillIndices();
	void ReleaseBuffers();
	// Stream 0 on the current frame, the vertex format and the indices; false when there is nothing to draw.
	bool SetStream(CRenderDevice* device) const;
	void DrawFrame(CRenderDevice* device) const;
	// Matrices, light and camera of the effect's pass loop around the current frame.
	void DrawWithEffect(CRenderDevice* device, const char* technique);
	void SetEffectParameters();

	std::string m_XFile;
	CMeshAnimation m_Animation;
	CGraphics& m_Graphics;
	CRenderDevice* m_Device = nullptr;
	CTextureManager* m_Textures = nullptr;
	CEffectManager& m_Effects;
	int m_EffectIndex = 0;
	CLight* m_Light = nullptr;
	CMersenneTwister m_Random;
	SMatrix m_BaseMatrix;
	SMatrix m_WorldMatrix;
	CResourceRef<CVertexBuffer> m_VertexBuffer;
	CResourceRef<CIndexBuffer> m_IndexBuffer;
	float m_FramePosition = 0.0f;
	int m_CurrentFrame = 0;
	uint32_t m_TriangleCount = 0;
	uint32_t m_VerticesPerFrame = 0;
	int m_FrameCount = 0;
	bool m_TypeFlag = false;
	SVector3 m_OwnBoxMin{10000.0f, 10000.0f, 1000.0f};
	SVector3 m_OwnBoxMax{-10000.0f, -10000.0f, -1000.0f};
};
