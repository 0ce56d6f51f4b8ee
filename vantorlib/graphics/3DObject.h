// A render object placed in the 3D world: translations, rotations and a uniform scale on its local matrix.
#pragma once

#include "graphics/RenderObject.h"

class C3DObject : public CRenderObject
{
public:
	C3DObject() = default;

	// L = L x T(offset).
	void Translate(const SVector3& offset) override;
	// The upper 3 x 3 of L becomes itself x Rx(x) x Ry(y) x Rz(z); the translation row stays.
	void Rotate(float x, float y, float z) override;
	// L becomes the rotation alone, with the translation row kept: scale and earlier rotations are
	// dropped, except that the y rotation keeps the stored uniform scale.
	void SetRotationX(float angle) override;
	void SetRotationY(float angle) override;
	void SetRotationZ(float angle) override;
	// Stores the scale and scales L in the object's own frame: repeated calls compound on the matrix.
	void SetScale(float scale) override;
	float GetScale() const override { return m_Scale; }
	void SetLocalMatrix(const SMatrix& matrix) override { m_Local = matrix; }
	// L = identity, then Rotate (x, y, z), then Translate (translation).
	void SetTransform(float x, float y, float z, const SVector3& translation) override;
	// L = L x matrix.
	void MultiplyLocal(const SMatrix& matrix) override;
	int GetDrawGroup() const override { return m_DrawGroup; }
	// The translation row becomes (translation, 1).
	virtual void SetTranslation(const SVector3& translation);

private:
	// L = rotation times factor, with the previous translation row and a 1 in the corner.
	void ReplaceRotation(const SMatrix& rotation, float factor);

	float m_Scale = 1.0f;
};
