// A billboard placed in the scene: rendering only queues it for its type, which draws the queue once per scene pass.
#pragma once

#include <string>

#include "graphics/GfxEntity.h"

class CBillboardType;

class CBillboardEntity : public CGfxEntity
{
public:
	// Starts at frame 0, not highlighted, unmirrored, unturned, at scale 1, without label.
	explicit CBillboardEntity(CBillboardType* type);
	// Leaves the queue when it is still waiting there.
	~CBillboardEntity() override;

	// Joins the type's queue; nothing is drawn now.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame) override;
	const std::vector<CMeshPart*>* GetMeshParts() const override { return nullptr; }
	// 1 when the point hits a visible texel of the square, else -1.
	float HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool pointMode) override;
	void SetTime(float time) override { m_Time = time; }
	float GetTime() const override { return m_Time; }
	void Advance(float step) override { m_Time += step; }
	// The highlight state: 1 draws brighter.
	void SetFrame(int highlight) override { m_Highlight = static_cast<int16_t>(highlight); }
	int16_t GetFrame() const override { return m_Highlight; }
	// Turns the square in the screen plane: the angle becomes -(angle + pi/2).
	void SetRotationY(float angle) override;
	// The instance scale the square is drawn in; the local matrix is left alone.
	void SetScale(float scale) override { m_InstanceScale = scale; }
	float GetScale() const override { return m_InstanceScale; }

	CBillboardType* GetBillboardType() const { return m_BillboardType; }
	float GetAngle() const { return m_Angle; }
	void SetMirrored(bool mirrored) { m_Mirrored = mirrored; }
	bool IsMirrored() const { return m_Mirrored; }
	// The label drawn beside the square; none when empty.
	void SetLabel(const std::string& text) { m_Label = text; }
	const std::string& GetLabel() const { return m_Label; }

private:
	CBillboardType* m_BillboardType;
	int16_t m_Highlight = 0;
	bool m_Mirrored = false;
	float m_Time = 0.0f;
	float m_Angle = 0.0f;
	float m_InstanceScale = 1.0f;
	std::string m_Label;
};
