/*
 * Ties the lifetime of each library value to a C++ object: the constructor initialises the struct,
 * the destructor clears it, and the public member v goes straight into FLINT and Arb calls.
 * Copies, where allowed, are deep, so two objects never clear the same storage. The rational
 * operators build on this to return fresh exact values, and integers can be written out as decimal
 * text.
 */
#pragma once

// FLINT and Arb values that clean up after themselves, for the forms and
// the digits on demand.

#include <acb.h>
#include <acb_poly.h>
#include <arb.h>
#include <flint/fmpq.h>
#include <flint/fmpq_poly.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>

#include <charconv>
#include <string>

namespace exact {
namespace forms {

class Z {
 public:
  Z() { fmpz_init(v); }
  explicit Z(slong x) { fmpz_init_set_si(v, x); }
  Z(const Z& o) { fmpz_init_set(v, o.v); }
  // Moves swap the value out (the one left behind is 0), so that vectors
  // of values grow without copying.
  Z(Z&& o) noexcept {
    fmpz_init(v);
    fmpz_swap(v, o.v);
  }
  Z& operator=(const Z& o) {
    fmpz_set(v, o.v);
    return *this;
  }
  // Unlike the move constructor, this leaves the target's old value in o, which clears it when it
  // is destroyed.
  Z& operator=(Z&& o) noexcept {
    fmpz_swap(v, o.v);
    return *this;
  }
  ~Z() { fmpz_clear(v); }
  fmpz_t v;
};

class Q {
 public:
  Q() { fmpq_init(v); }
  // Stored in lowest terms, so Q(6, 4) holds 3/2; d must not be zero.
  Q(slong n, ulong d) {
    fmpq_init(v);
    fmpq_set_si(v, n, d);
  }
  explicit Q(const fmpz_t n) {
    fmpq_init(v);
    // The temporary Z lives until the end of this full expression, so its pointer stays valid
    // throughout the call.
    fmpq_set_fmpz_frac(v, n, Z(1).v);
  }
  Q(const Q& o) {
    fmpq_init(v);
    fmpq_set(v, o.v);
  }
  Q(Q&& o) noexcept {
    fmpq_init(v);
    fmpq_swap(v, o.v);
  }
  Q& operator=(const Q& o) {
    fmpq_set(v, o.v);
    return *this;
  }
  Q& operator=(Q&& o) noexcept {
    fmpq_swap(v, o.v);
    return *this;
  }
  ~Q() { fmpq_clear(v); }
  int Sign() const { return fmpq_sgn(v); }
  bool IsZero() const { return fmpq_is_zero(v); }
  fmpq_t v;
};

inline Q operator+(const Q& a, const Q& b) { Q r; fmpq_add(r.v, a.v, b.v); return r; }
inline Q operator-(const Q& a, const Q& b) { Q r; fmpq_sub(r.v, a.v, b.v); return r; }
inline Q operator*(const Q& a, const Q& b) { Q r; fmpq_mul(r.v, a.v, b.v); return r; }
// b must not be zero.
inline Q operator/(const Q& a, const Q& b) { Q r; fmpq_div(r.v, a.v, b.v); return r; }
inline Q operator-(const Q& a) { Q r; fmpq_neg(r.v, a.v); return r; }
inline Q Int(slong n) { return Q(n, 1); }

// With a copy constructor declared and no move, an rvalue is copied too; the copy keeps midpoints
// and radii exactly, without rounding.
class Acb {
 public:
  Acb() { acb_init(v); }
  Acb(const Acb& o) {
    acb_init(v);
    acb_set(v, o.v);
  }
  Acb& operator=(const Acb& o) {
    acb_set(v, o.v);
    return *this;
  }
  ~Acb() { acb_clear(v); }
  acb_t v;
};

class Arb {
 public:
  Arb() { arb_init(v); }
  // Deleting the copy also leaves no implicit move, so these are passed by reference or through v.
  Arb(const Arb&) = delete;
  Arb& operator=(const Arb&) = delete;
  ~Arb() { arb_clear(v); }
  arb_t v;
};

class Arf {
 public:
  Arf() { arf_init(v); }
  Arf(const Arf&) = delete;
  Arf& operator=(const Arf&) = delete;
  ~Arf() { arf_clear(v); }
  arf_t v;
};

class Mag {
 public:
  Mag() { mag_init(v); }
  Mag(const Mag&) = delete;
  Mag& operator=(const Mag&) = delete;
  ~Mag() { mag_clear(v); }
  mag_t v;
};

class ZPoly {
 public:
  ZPoly() { fmpz_poly_init(v); }
  ZPoly(const ZPoly& o) {
    fmpz_poly_init(v);
    fmpz_poly_set(v, o.v);
  }
  ZPoly& operator=(const ZPoly& o) {
    fmpz_poly_set(v, o.v);
    return *this;
  }
  ~ZPoly() { fmpz_poly_clear(v); }
  // The zero polynomial has degree -1.
  slong Degree() const { return fmpz_poly_degree(v); }
  fmpz_poly_t v;
};

class QPoly {
 public:
  QPoly() { fmpq_poly_init(v); }
  QPoly(const QPoly&) = delete;
  QPoly& operator=(const QPoly&) = delete;
  ~QPoly() { fmpq_poly_clear(v); }
  fmpq_poly_t v;
};

class AcbPoly {
 public:
  AcbPoly() { acb_poly_init(v); }
  AcbPoly(const AcbPoly&) = delete;
  AcbPoly& operator=(const AcbPoly&) = delete;
  ~AcbPoly() { acb_poly_clear(v); }
  acb_poly_t v;
};

inline std::string ZText(const fmpz_t z) {
  if (fmpz_fits_si(z)) {
    // A word: without FLINT's allocation.
    char text[24];
    // The longest word, -9223372036854775808, takes 20 characters, so 24 suffice; to_chars writes
    // no terminator, hence the end pointer.
    return std::string(text, std::to_chars(text, text + sizeof text, fmpz_get_si(z)).ptr);
  }
  char* s = fmpz_get_str(nullptr, 10, z);
  std::string t(s);
  // The string came from FLINT's allocator and must go back to it, after t has its copy.
  flint_free(s);
  return t;
}

}  // namespace forms
}  // namespace exact
