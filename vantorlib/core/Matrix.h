// Vectors, planes and 4 x 4 matrices of the 3D view, in the row-vector convention (p' = p x M, A x B applies A first).
#pragma once

struct SVector3
{
	float x = 0.0f;
	float y = 0.0f;
	float z = 0.0f;
};

struct SVector4
{
	float x = 0.0f;
	float y = 0.0f;
	float z = 0.0f;
	float w = 0.0f;
};

// a·x + b·y + c·z + d = 0
struct SPlane
{
	float a = 0.0f;
	float b = 0.0f;
	float c = 0.0f;
	float d = 0.0f;
};

// m[row][column], stored row by row.
struct SMatrix
{
	float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

// The upper-left 3 x 3 block of a transform, row by row.
struct SMatrix3
{
	float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// Every element 0 but the diagonal, which is x.
void SetDiagonal(SMatrix& matrix, float x);
void SetIdentity(SMatrix& matrix);
// a x b, each element summed in double precision and rounded to float once.
SMatrix MatrixMultiply(const SMatrix& a, const SMatrix& b);
// v x m, summed in double precision.
SVector4 TransformVector4(const SVector4& v, const SMatrix& m);
// The rotations about the axes by an angle in radians; sine and cosine are taken in double
// precision. RotationZ turns the row vector (1, 0, 0) to (cos, sin, 0).
void RotationX(SMatrix& matrix, float angle);
void RotationY(SMatrix& matrix, float angle);
void RotationZ(SMatrix& matrix, float angle);
void RotationX3(SMatrix3& matrix, float angle);
void RotationY3(SMatrix3& matrix, float angle);
void RotationZ3(SMatrix3& matrix, float angle);
// The upper 3 x 3 block becomes that block x RotationX3 (angle); the fourth row and column stay.
void RotateUpperX(SMatrix& matrix, float angle);
// The sine, rounded to float.
float SinF(float angle);
// The inverse; a singular matrix gives the identity.
SMatrix MatrixInverse(const SMatrix& m);
// Left-handed look-at view matrix.
SMatrix MatrixLookAtLH(const SVector3& eye, const SVector3& at, const SVector3& up);
// Left-handed perspective projection from a vertical field of view in radians.
SMatrix MatrixPerspectiveFovLH(float fov, float aspect, float zNear, float zFar);
// Right-handed orthographic projection.
SMatrix MatrixOrthoRH(float width, float height, float zNear, float zFar);
// Left-handed orthographic projection.
SMatrix MatrixOrthoLH(float width, float height, float zNear, float zFar);
// Roll about z first, then pitch about x, then yaw about y.
SMatrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll);
// (v, 1) x M with the perspective divide.
SVector3 TransformCoord(const SVector3& v, const SMatrix& m);
// (v, 0) x M: a direction turned and scaled by the matrix, without its translation.
SVector3 TransformNormal(const SVector3& v, const SMatrix& m);
// Maps points through the inverse of m with the perspective divide, computed in double
// precision so that far planes a thousand times beyond the near plane stay exact.
void TransformByInverse(const SMatrix& m, const SVector3* points, SVector3* out, int count);
// The plane through three points, its normal (p2 - p1) x (p3 - p1) normalised.
SPlane PlaneFromPoints(const SVector3& p1, const SVector3& p2, const SVector3& p3);
