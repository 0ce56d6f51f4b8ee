/*
 * Reads the picture bottom row first, so that y counts upwards.
 */
#include "map/MapBitmap.h"

CMapBitmap::CMapBitmap(CFile& file)
{
	Load(file, ROWS_BOTTOM_FIRST);
}
