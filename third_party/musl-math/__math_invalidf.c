/*
 * Yields NaN for every x; finite arguments become 0/0.
 */
#include "libm.h"

float musl_math_invalidf(float x)
{
	return (x - x) / (x - x);
}
