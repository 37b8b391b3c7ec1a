/* Internal helpers of musl's math functions, trimmed to what the functions here use (musl's
 * src/internal/libm.h). Internal names carry a musl_ prefix so they meet no C library's own. */
#ifndef SKYFLING_MUSL_LIBM_H
#define SKYFLING_MUSL_LIBM_H

#include <float.h>
#include <math.h>
#include <stdint.h>

/* Keeps a symbol out of a shared library's exports while the library's own files can still link to
   it. */
#define hidden __attribute__((__visibility__("hidden")))

/* Support non-nearest rounding mode.  */
#define WANT_ROUNDING 1
/* Constant 0 drops the argument unevaluated, so a branch testing it can be compiled away. */
#define issignalingf_inline(x) 0
#define issignaling_inline(x) 0
#define TOINT_INTRINSICS 0

#ifdef __GNUC__
/* The !! folds any nonzero value to 1, the value the hint expects; predict_false expects 0, which
   needs no folding. */
#define predict_true(x) __builtin_expect(!!(x), 1)
#define predict_false(x) __builtin_expect(x, 0)
#else
#define predict_true(x) (x)
#define predict_false(x) (x)
#endif

/* The assignment to a float drops any excess precision where float arithmetic is carried out in a
   wider type. */
static inline float eval_as_float(float x) { float y = x; return y; }
static inline double eval_as_double(double x) { double y = x; return y; }
/* The volatile store and reload keep the compiler from folding a computation on the result at
   compile time, which would lose its run-time rounding and exceptions. */
static inline float fp_barrierf(float x) { volatile float y = x; return y; }
static inline double fp_barrier(double x) { volatile double y = x; return y; }
/* The volatile store makes the compiler evaluate x although the result is discarded; without it
   the expression could be removed, and its exception flags with it. */
static inline void fp_force_evalf(float x) { volatile float y; y = x; }
static inline void fp_force_eval(double x) { volatile double y; y = x; }

/* Only raises floating-point exceptions, which nothing here reads. */
#define FORCE_EVAL(x) do {                        \
	if (sizeof(x) == sizeof(float)) {         \
		fp_force_evalf(x);                \
	} else {                                  \
		fp_force_eval(x);                 \
	}                                         \
} while(0)

/* Reads the bits through a union, which C permits where a pointer cast would break aliasing rules:
   asuint(1.0f) is 0x3f800000. */
#define asuint(f) ((union{float _f; uint32_t _i;}){f})._i
#define asfloat(i) ((union{uint32_t _i; float _f;}){i})._f
#define asuint64(f) ((union{double _f; uint64_t _i;}){f})._i
#define asdouble(i) ((union{uint64_t _i; double _f;}){i})._f

/* Copies the bits to __u first, so d is evaluated once; 1.0 gives hi 0x3ff00000 and lo 0. */
#define EXTRACT_WORDS(hi,lo,d)                    \
do {                                              \
  uint64_t __u = asuint64(d);                     \
  (hi) = __u >> 32;                               \
  (lo) = (uint32_t)__u;                           \
} while (0)
#define GET_HIGH_WORD(hi,d)                       \
do {                                              \
  (hi) = asuint64(d) >> 32;                       \
} while (0)
#define GET_LOW_WORD(lo,d)                        \
do {                                              \
  (lo) = (uint32_t)asuint64(d);                   \
} while (0)
/* hi is widened before the shift, since shifting a 32-bit value by 32 is undefined; the cast on lo
   stops a negative int from sign-extending over the high word. */
#define INSERT_WORDS(d,hi,lo)                     \
do {                                              \
  (d) = asdouble(((uint64_t)(hi)<<32) | (uint32_t)(lo)); \
} while (0)
/* d is both read and assigned, so it must be a modifiable lvalue without side effects. */
#define SET_HIGH_WORD(d,hi)                       \
  INSERT_WORDS(d, hi, (uint32_t)asuint64(d))
#define SET_LOW_WORD(d,lo)                        \
  INSERT_WORDS(d, asuint64(d)>>32, lo)
#define GET_FLOAT_WORD(w,d)                       \
do {                                              \
  (w) = asuint(d);                                \
} while (0)
#define SET_FLOAT_WORD(d,w)                       \
do {                                              \
  (d) = asfloat(w);                               \
} while (0)

hidden int    musl_rem_pio2_large(double*,double*,int,int,int);
hidden int    musl_rem_pio2(double,double*);
hidden double musl_sin(double,double,int);
hidden double musl_cos(double,double);
hidden int    musl_rem_pio2f(float,double*);
hidden float  musl_sindf(double);
hidden float  musl_cosdf(double);
hidden float  musl_tandf(double,int);

/* The first argument is the sign, which musl_math_oflowf and musl_math_uflowf pass through
   unchanged. */
hidden float musl_math_xflowf(uint32_t, float);
hidden float musl_math_uflowf(uint32_t);
hidden float musl_math_oflowf(uint32_t);
hidden float musl_math_divzerof(uint32_t);
hidden float musl_math_invalidf(float);

#endif
