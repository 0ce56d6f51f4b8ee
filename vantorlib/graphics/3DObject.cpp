/*
 * Edits an object's local matrix, whose row 3 is the position. Factors multiplied on the right act
 * after the present transform, those on the left before it, in the object's own space.
 */
#include "graphics/3DObject.h"

void C3DObject::Translate(const SVector3& offset)
{
	SMatrix translation;
	translation.m[3][0] = offset.x;
	translation.m[3][1] = offset.y;
	translation.m[3][2] = offset.z;
	m_Local = MatrixMultiply(m_Local, translation);
}

void C3DObject::Rotate(float x, float y, float z)
{
	SMatrix rx;
	SMatrix ry;
	SMatrix rz;
	RotationX(rx, x);
	RotationY(ry, y);
	RotationZ(rz, z);
	// Turns about x, then y, then z. The product turns row 3 as well, so only the 3 x 3 block is
	// copied back and the object stays in place.
	const SMatrix block = MatrixMultiply(MatrixMultiply(MatrixMultiply(m_Local, rx), ry), rz);
	for (int i = 0; i < 3; ++i)
		for (int j = 0; j < 3; ++j)
			m_Local.m[i][j] = block.m[i][j];
}

// Drops the old rotation and scale but keeps the position, which is saved first because the loop
// overwrites the whole matrix.
void C3DObject::ReplaceRotation(const SMatrix& rotation, float factor)
{
	const SMatrix previous = m_Local;
	for (int i = 0; i < 4; ++i)
		for (int j = 0; j < 4; ++j)
			m_Local.m[i][j] = rotation.m[i][j] * factor;
	for (int j = 0; j < 3; ++j)
		m_Local.m[3][j] = previous.m[3][j];
	m_Local.m[3][3] = 1.0f;
}

void C3DObject::SetRotationX(float angle)
{
	SMatrix rotation;
	RotationX(rotation, angle);
	ReplaceRotation(rotation, 1.0f);
}

void C3DObject::SetRotationY(float angle)
{
	SMatrix rotation;
	RotationY(rotation, angle);
	// Puts the scale of the last SetScale back into the block being replaced.
	ReplaceRotation(rotation, m_Scale);
}

void C3DObject::SetRotationZ(float angle)
{
	SMatrix rotation;
	RotationZ(rotation, angle);
	ReplaceRotation(rotation, 1.0f);
}

void C3DObject::SetScale(float scale)
{
	m_Scale = scale;
	SMatrix scaling;
	SetDiagonal(scaling, scale);
	// With 1 here and the scaling on the left, the position is not scaled.
	scaling.m[3][3] = 1.0f;
	m_Local = MatrixMultiply(scaling, m_Local);
}

void C3DObject::SetTransform(float x, float y, float z, const SVector3& translation)
{
	// Starting from identity discards any earlier scale and position, so the translation becomes
	// the exact position.
	SetIdentity(m_Local);
	Rotate(x, y, z);
	Translate(translation);
}

void C3DObject::MultiplyLocal(const SMatrix& matrix)
{
	m_Local = MatrixMultiply(m_Local, matrix);
}

void C3DObject::SetTranslation(const SVector3& translation)
{
	// Replaces the position, where Translate adds to it.
	m_Local.m[3][0] = translation.x;
	m_Local.m[3][1] = translation.y;
	m_Local.m[3][2] = translation.z;
	m_Local.m[3][3] = 1.0f;
}
