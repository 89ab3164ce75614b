// The page's script: the page is wired up once it is loaded (wiring.js).
import { startPage } from './wiring.js';

startPage(window);
