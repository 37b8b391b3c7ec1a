/*
 * Hands musl_math_xflowf 2^-95, whose square is below float's smallest subnormal.
 */
#include "libm.h"

float musl_math_uflowf(uint32_t sign)
{
	return musl_math_xflowf(sign, 0x1p-95f);
}
